#include "Comandos.h"

#include "ArchivoFormulario.h"
#include "Catalogo.h"
#include "Errores.h"
#include "FormatoFormulario.h"
#include "JsonFormulario.h"
#include "TablaPapeles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// A template's JSON is well under a megabyte; anything far larger is not one.
constexpr qint64 kMaximoJson = 64 * 1024 * 1024;

const char kUso[] = "Uso: velmo-frm ORDEN [ARGUMENTOS]\n"
                    "\n"
                    "Órdenes:\n"
                    "  catalog                 los campos del catálogo, uno por línea\n"
                    "  dump ARCHIVO            el registro de una plantilla, como objeto JSON\n"
                    "  build JSON SALIDA       escribe una plantilla \"V21\" desde un objeto JSON\n"
                    "  info ARCHIVO            un resumen de la plantilla\n"
                    "  convert ENTRADA SALIDA  lee una plantilla de cualquier versión y la "
                    "escribe como \"V21\"\n"
                    "\n"
                    "velmo-frm ORDEN --help muestra la ayuda de cada orden.\n"
                    "Estado de salida: 0 bien; 1 un archivo que no se puede leer o escribir;\n"
                    "2 un error de uso.\n";

struct TSalidas {
    QIODevice& Salida;
    QIODevice& Errores;

    void Escribir(const QString& texto) { Salida.write(texto.toUtf8()); }
    // One line naming the file and what is wrong.
    int FallaArchivo(const QString& linea) {
        Errores.write((QStringLiteral("velmo-frm: ") + linea + u'\n').toUtf8());
        return SalidaErrorArchivo;
    }
};

struct TOrden {
    const char* Nombre;
    int Argumentos;
    const char* Uso;
    const char* Ayuda;
    int (*Ejecutar)(const QStringList&, TSalidas&);
};

// ---- catalog

int OrdenCatalog(const QStringList&, TSalidas& s) {
    QString texto;
    for (int slot = 0; slot < CantidadSlotsCatalogo; ++slot) {
        const TVariableFormulario& v = CatalogoVariables[slot];
        if (v.Categoria == SinCategoria)
            continue;
        texto += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                     .arg(slot)
                     .arg(static_cast<int>(v.Categoria))
                     .arg(v.NombreVar.Texto())
                     .arg(static_cast<int>(v.TipoDato))
                     .arg(static_cast<int>(v.LargoFVar))
                     .arg(static_cast<int>(v.Justificado));
    }
    s.Escribir(texto);
    return SalidaOk;
}

// ---- reading a template without touching it

std::unique_ptr<TDatosFormulario> Leer(const QString& archivo, TSalidas& s,
                                       TVersionFormulario& version) {
    auto datos = std::make_unique<TDatosFormulario>();
    const TLecturaArchivo r = LeerArchivoFormulario(archivo, *datos);
    if (!r.Leido) {
        s.FallaArchivo(r.Mensaje);
        return nullptr;
    }
    version = *r.Version;
    return datos;
}

// ---- writing

int Escribir(const QString& archivo, const TDatosFormulario& datos, TSalidas& s) {
    QString mensaje;
    try {
        if (EscribirFormulario(archivo, datos, [&](const QString& m) { mensaje = m; }))
            return SalidaOk;
    } catch (const ErrorArchivo& e) {
        mensaje = e.Mensaje();
    }
    return s.FallaArchivo(mensaje);
}

// ---- dump

int OrdenDump(const QStringList& a, TSalidas& s) {
    TVersionFormulario version{};
    const auto datos = Leer(a[0], s, version);
    if (!datos)
        return SalidaErrorArchivo;
    s.Salida.write(FormularioAJson(*datos, version));
    return SalidaOk;
}

// ---- build

int OrdenBuild(const QStringList& a, TSalidas& s) {
    const QString& origen = a[0];
    QFile f(origen);
    if (!QFileInfo(origen).isFile() || !f.open(QIODevice::ReadOnly) || f.isSequential())
        return s.FallaArchivo(origen + QStringLiteral(": no se puede leer"));
    if (f.size() > kMaximoJson)
        return s.FallaArchivo(origen + QStringLiteral(": demasiado grande para una plantilla"));
    const QByteArray json = f.read(kMaximoJson);
    auto datos = std::make_unique<TDatosFormulario>();
    QString error;
    if (!FormularioDesdeJson(json, *datos, error))
        return s.FallaArchivo(origen + QStringLiteral(": ") + error);
    return Escribir(a[1], *datos, s);
}

// ---- info

QString Milimetros(double mm) {
    QString t = QString::number(mm, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

// Pixels are 1/96 inch.
double PixelesAMilimetros(int px) {
    return px * 25.4 / 96.0;
}

template <typename T, std::size_t N> int EnUso(const std::array<T, N>& area) {
    return static_cast<int>(
        std::count_if(area.begin(), area.end(), [](const T& e) { return e.EnUso(); }));
}

void AgregarCamposRenglon(const std::array<TDatosEtiqueta, CantidadEtiquetas>& etiquetas,
                          const std::array<TDatosEtiqueta, CantidadCodigosBarras>& codigos,
                          QStringList& nombres) {
    auto agregar = [&](const TDatosEtiqueta& e) {
        if (!e.EnUso())
            return;
        const QString texto = e.Texto.Texto();
        const int slot = SlotDeVariable(texto);
        if (slot >= 0 && EsCategoriaRenglon(CatalogoVariables[slot].Categoria) &&
            !nombres.contains(texto))
            nombres.append(texto);
    };
    for (const TDatosEtiqueta& e : etiquetas)
        agregar(e);
    for (const TDatosEtiqueta& e : codigos)
        agregar(e);
}

int OrdenInfo(const QStringList& a, TSalidas& s) {
    TVersionFormulario version{};
    const auto datos = Leer(a[0], s, version);
    if (!datos)
        return SalidaErrorArchivo;
    const TDatosFormulario& d = *datos;
    const bool apaisado = d.Orientacion == 1;

    QString papel;
    QString ancho = Milimetros(PixelesAMilimetros(d.AnchoPagina));
    QString largo = Milimetros(PixelesAMilimetros(d.AltoPagina));
    if (const TPapel* p = PapelPorCodigo(d.TamanoPapel)) {
        papel = NombreDePapel(*p);
        if (p->TieneTamano) {
            ancho = Milimetros(apaisado ? p->LargoMm : p->AnchoMm);
            largo = Milimetros(apaisado ? p->AnchoMm : p->LargoMm);
        }
    } else {
        papel = QStringLiteral("desconocido");
    }
    QString orientacion = d.Orientacion == 0   ? QStringLiteral("Portrait")
                          : d.Orientacion == 1 ? QStringLiteral("Landscape")
                                               : QStringLiteral("desconocida");

    QStringList campos;
    AgregarCamposRenglon(d.Etiquetas, d.CodigosBarras, campos);

    QString t;
    t += QStringLiteral("Versión: %1\n").arg(d.Version.Texto());
    t += QStringLiteral("Papel: %1 (%2), %3 x %4 mm\n")
             .arg(papel)
             .arg(d.TamanoPapel)
             .arg(ancho, largo);
    t += QStringLiteral("Página: %1 x %2 px\n").arg(d.AnchoPagina).arg(d.AltoPagina);
    t += QStringLiteral("Orientación: %1 (%2)\n").arg(orientacion).arg(d.Orientacion);
    t += QStringLiteral("Renglones: %1\n").arg(d.CantRenglones);
    if (FormatoFrm::Disposicion(version).TieneLargoMaxDesc) {
        t += QStringLiteral("Largo máximo de la descripción: %1\n").arg(d.LargoMaxDesc);
        t += QStringLiteral("Multi página: %1\n").arg(d.MultiPagina);
    }
    t += QStringLiteral("Etiquetas: %1\n").arg(EnUso(d.Etiquetas));
    t += QStringLiteral("Cuadros: %1\n").arg(EnUso(d.Cuadros));
    t += QStringLiteral("Imágenes: %1\n").arg(EnUso(d.Imagenes));
    t += QStringLiteral("Códigos de barras: %1\n").arg(EnUso(d.CodigosBarras));
    t += QStringLiteral("Campos de renglón: %1\n")
             .arg(campos.isEmpty() ? QStringLiteral("ninguno") : campos.join(QStringLiteral(", ")));
    t += QStringLiteral("Alto máximo de renglón: %1\n").arg(AltoMaximoRenglon(d));
    s.Escribir(t);
    return SalidaOk;
}

// ---- convert

bool MismoArchivo(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

int OrdenConvert(const QStringList& a, TSalidas& s) {
    TVersionFormulario version{};
    auto datos = Leer(a[0], s, version);
    if (!datos)
        return SalidaErrorArchivo;
    if (version == TVersionFormulario::V1) {
        // In memory only: the same record the upgrade on disk would make, then read.
        auto v2 = std::make_unique<TDatosFormulario>();
        ActualizarRegistroV1aV2(*datos, *v2);
        PrepararLectura(*v2, TVersionFormulario::V2);
        datos = std::move(v2);
    }
    // What a save after opening it writes: the marker, and the entries in use from the first.
    datos->Version.AsignarBytes(std::string_view("V21"));
    CompactarFormulario(*datos);
    return Escribir(a[1], *datos, s);
}

const TOrden kOrdenes[] = {
    {"catalog", 0, "velmo-frm catalog",
     "Escribe un renglón por cada campo del catálogo, en orden de posición: posición,\n"
     "código de categoría, nombre, código de tipo de dato, largo (LargoFVar) y código de\n"
     "alineación (Justificado), separados por un tabulador.\n",
     OrdenCatalog},
    {"dump", 1, "velmo-frm dump ARCHIVO",
     "Escribe el registro de la plantilla, tal como se lee, como un objeto JSON cuyas\n"
     "claves son los nombres de sus campos; de cada área sólo las entradas en uso, en el\n"
     "orden del archivo. Los textos van en UTF-8. Una plantilla de versión 1 no tiene\n"
     "LargoMaxDesc ni MultiPagina. El archivo nunca se modifica.\n",
     OrdenDump},
    {"build", 2, "velmo-frm build JSON SALIDA",
     "Escribe una plantilla \"V21\" desde un objeto JSON como el de dump. Las claves que\n"
     "faltan valen cero o vacío; Version vale \"V21\" si falta; las entradas se escriben en\n"
     "el orden de la lista. Los textos se pasan a Windows-1252 (lo que no cabe queda como\n"
     "\"?\") y se cortan a 100 caracteres.\n",
     OrdenBuild},
    {"info", 1, "velmo-frm info ARCHIVO",
     "Un resumen de la plantilla: versión, papel y su tamaño en milímetros, orientación,\n"
     "renglones, cantidad de elementos de cada clase y los campos de renglón.\n",
     OrdenInfo},
    {"convert", 2, "velmo-frm convert ENTRADA SALIDA",
     "Lee una plantilla de cualquier versión (\"V21\", \"V2\" o \"V1\") y escribe en SALIDA la\n"
     "plantilla \"V21\" que guardaría el diseñador al abrirla y guardarla. ENTRADA nunca se\n"
     "modifica.\n",
     OrdenConvert},
};

int ErrorDeUso(TSalidas& s, const QString& motivo, const char* uso) {
    s.Errores.write((QStringLiteral("velmo-frm: ") + motivo + u'\n').toUtf8());
    s.Errores.write(uso);
    return SalidaErrorUso;
}

} // namespace

int EjecutarVelmoFrm(const QStringList& Argumentos, QIODevice& Salida, QIODevice& Errores) {
    TSalidas s{Salida, Errores};
    if (Argumentos.isEmpty())
        return ErrorDeUso(s, QStringLiteral("falta la orden"), kUso);
    const QString& nombre = Argumentos.first();
    if (nombre == u"--help" || nombre == u"-h" || nombre == u"help") {
        Salida.write(kUso);
        return SalidaOk;
    }
    const TOrden* orden = nullptr;
    for (const TOrden& o : kOrdenes)
        if (nombre == QLatin1StringView(o.Nombre))
            orden = &o;
    if (!orden)
        return ErrorDeUso(s, QStringLiteral("orden desconocida: ") + nombre, kUso);

    const QByteArray usoOrden = QByteArray("Uso: ") + orden->Uso + "\n";
    QStringList posicionales;
    bool opciones = true;
    for (qsizetype i = 1; i < Argumentos.size(); ++i) {
        const QString& a = Argumentos[i];
        if (opciones && (a == u"--help" || a == u"-h")) {
            Salida.write(usoOrden + "\n" + orden->Ayuda);
            return SalidaOk;
        }
        if (opciones && a == u"--") {
            opciones = false;
        } else if (opciones && a.size() > 1 && a.startsWith(u'-')) {
            return ErrorDeUso(s, QStringLiteral("opción desconocida: ") + a, usoOrden.constData());
        } else {
            posicionales.append(a);
        }
    }
    if (posicionales.size() != orden->Argumentos)
        return ErrorDeUso(s,
                          QStringLiteral("%1: se esperan %2 argumentos, hay %3")
                              .arg(nombre)
                              .arg(orden->Argumentos)
                              .arg(posicionales.size()),
                          usoOrden.constData());
    if (orden->Ejecutar == OrdenConvert && MismoArchivo(posicionales[0], posicionales[1]))
        return ErrorDeUso(s, QStringLiteral("convert: ENTRADA y SALIDA son el mismo archivo"),
                          usoOrden.constData());
    return orden->Ejecutar(posicionales, s);
}
