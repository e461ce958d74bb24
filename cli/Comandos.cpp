/*
 * Runs one command line of the template tool and returns its exit status. EjecutarVelmoFrm wraps
 * the two streams in a TSalidas and hands the arguments to EjecutarOrden, which finds the order in
 * kOrdenes, sorts options from positional arguments, checks them and calls the order's function.
 * The orders that take a template get it through Leer, and build and convert finish in Escribir.
 * render pulls its documents one at a time from TDocumentosRender. Results go to Salida, and
 * reasons and warnings to Errores; a failed write is only remembered in TSalidas and becomes a
 * status at the very end.
 */
#include "cli/Comandos.h"

#include "forms_lib/ArchivoFormulario.h"
#include "forms_lib/Catalogo.h"
#include "forms_lib/FormatoFormulario.h"
#include "report/AnalisisFondo.h"
#include "report/AvisosCampos.h"
#include "report/AvisosLote.h"
#include "report/CodBarras.h"
#include "report/DatosReporte.h"
#include "report/DocumentoReporte.h"
#include "report/ElementosFormulario.h"
#include "report/Fondo.h"
#include "report/LectorDatos.h"
#include "report/PintorReporte.h"
#include "report/TablaPapeles.h"
#include "util/Errores.h"
#include "json/JsonFormulario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// A template's JSON is well under a megabyte; anything far larger is not one.
constexpr qint64 kMaximoJson = 64 * 1024 * 1024;

// Goes to the output when help is asked for, and to the error stream, after the reason, when the
// order is missing or unknown.
const char kUso[] = "Uso: velmo-frm ORDEN [ARGUMENTOS]\n"
                    "\n"
                    "Órdenes:\n"
                    "  catalog                 los campos del catálogo, uno por línea\n"
                    "  dump ARCHIVO            el registro de una plantilla, como objeto JSON\n"
                    "  build JSON SALIDA       escribe una plantilla \"V21\" desde un objeto JSON\n"
                    "  info ARCHIVO [--check]  un resumen de la plantilla; --check añade los\n"
                    "                          avisos de los campos\n"
                    "  convert ENTRADA SALIDA  lee una plantilla de cualquier versión y la "
                    "escribe como \"V21\"\n"
                    "  render ARCHIVO (--pdf SALIDA | --png SALIDA) [--datos DATOS.json] [...]\n"
                    "                          dibuja la plantilla como la vista previa, en PDF "
                    "o PNG,\n"
                    "                          con muestras o con los datos de un archivo\n"
                    "  fondo ESCANEO [--dpi N] la inclinación, la hoja, las líneas y las casillas "
                    "de un\n"
                    "                          formulario escaneado, como objeto JSON\n"
                    "\n"
                    "velmo-frm ORDEN --help muestra la ayuda de cada orden.\n"
                    "Estado de salida: 0 bien; 1 un archivo que no se puede leer o escribir\n"
                    "(también la salida, o una carpeta, un dispositivo o una tubería donde se\n"
                    "escribiría un archivo), o avisos de info --check; 2 un error de uso.\n";

// Shared by reference through a whole run. The streams belong to the caller of EjecutarVelmoFrm
// and must outlive it.
struct TSalidas {
    QIODevice& Salida;
    QIODevice& Errores;
    bool SalidaFallida = false; // some of what was written did not get through

    // A short write is not reported here and the command carries on; the flag stays set for the
    // rest of the run and EjecutarVelmoFrm turns it into a status once the order has ended.
    void Escribir(const QByteArray& bytes) {
        if (Salida.write(bytes) != bytes.size())
            SalidaFallida = true;
    }
    void Escribir(const QString& texto) { Escribir(texto.toUtf8()); }
    // One line naming the file and what is wrong.
    int FallaArchivo(const QString& linea) {
        // Returning the status lets a caller write the line and leave in one statement. Option
        // values that are out of range also end here, so they give SalidaErrorArchivo and not
        // SalidaErrorUso.
        Errores.write((QStringLiteral("velmo-frm: ") + linea + u'\n').toUtf8());
        return SalidaErrorArchivo;
    }
    // A file a command writes is created or replaced whole; a folder, a device or a pipe of
    // that name would be replaced by a file (or block the command), so it is refused.
    bool PuedeReemplazar(const QString& archivo) {
        // QFileInfo follows links, so a link to a common file passes, and a name that does not
        // exist yet passes too.
        const QFileInfo info(archivo);
        if (!info.exists() || info.isFile())
            return true;
        // The reason is written here, so a caller that gets false only returns its status; a
        // second FallaArchivo would give two lines for one fault.
        FallaArchivo(QDir::toNativeSeparators(archivo) +
                     QStringLiteral(": no es un archivo común (es una carpeta, un dispositivo o "
                                    "una tubería): no se reemplaza"));
        return false;
    }
};

// One row of kOrdenes. Nombre is compared exactly, Argumentos is the exact count of positional
// arguments, and Ejecutar is null for the orders whose function takes parsed options instead of a
// plain list.
struct TOrden {
    const char* Nombre;
    int Argumentos;
    const char* Uso;
    const char* Ayuda;
    int (*Ejecutar)(const QStringList&, TSalidas&);
};

// ---- catalog

int OrdenCatalog(const QStringList&, TSalidas& s) {
    // Slots without a category are passed over but still counted, so the first column is the real
    // position in the catalogue and may jump: with slot 3 empty the lines go from 2 to 4.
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
    // The caller owns the record. On failure the reason is already on the error stream and null
    // comes back, with version left as it was; r.Version is only dereferenced once r.Leido is
    // known to be true.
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
    // Checked before anything is written, so a folder or a pipe named as the output is left as it
    // is.
    if (!s.PuedeReemplazar(archivo))
        return SalidaErrorArchivo;
    // EscribirFormulario can fail in two ways, by returning false after passing a text to the
    // callback or by throwing ErrorArchivo. Both leave their text here, so the user gets a single
    // line in either case.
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
    // The record goes out as read, with no AVersion2 step, and the version goes with it so that a
    // version 1 template is written as one.
    s.Escribir(FormularioAJson(*datos, version));
    return SalidaOk;
}

// ---- build

int OrdenBuild(const QStringList& a, TSalidas& s) {
    const QString& origen = a[0];
    QFile f(origen);
    // The order of the tests matters: isFile comes first because opening a pipe could block, and
    // isSequential can only be asked of the opened file. Past this line f.size() is a real length.
    if (!QFileInfo(origen).isFile() || !f.open(QIODevice::ReadOnly) || f.isSequential())
        return s.FallaArchivo(QDir::toNativeSeparators(origen) +
                              QStringLiteral(": no se puede leer"));
    // A file of exactly 67108864 bytes still passes. The read below carries the same limit, so a
    // file that grows after this test cannot bring in more.
    if (f.size() > kMaximoJson)
        return s.FallaArchivo(QDir::toNativeSeparators(origen) +
                              QStringLiteral(": demasiado grande para una plantilla"));
    const QByteArray json = f.read(kMaximoJson);
    auto datos = std::make_unique<TDatosFormulario>();
    QString error;
    // The output is not touched until the whole object has been accepted, so a faulty JSON leaves
    // an existing SALIDA as it was.
    if (!FormularioDesdeJson(json, *datos, error))
        return s.FallaArchivo(QDir::toNativeSeparators(origen) + QStringLiteral(": ") + error);
    return Escribir(a[1], *datos, s);
}

// ---- the template as the designer has it after opening it

TPlantilla PlantillaAbierta(const TDatosFormulario& datos, int renglones, TOpcionesReporte& op) {
    // A negative renglones keeps the template's own count, while 0 is a real request for no lines;
    // that is why -1 and not 0 stands for "not given".
    TPlantilla plantilla = PlantillaDeFormulario(datos);
    if (renglones >= 0)
        plantilla.Pagina.CantRenglones = renglones;
    // An opened label sizes itself to its text and font, whatever size was stored.
    for (TElemento& e : plantilla.Elementos) {
        // Measuring text needs Qt's fonts, which is why the orders that come through here first
        // insist on a QGuiApplication.
        if (e.Tipo == TTipoElemento::Etiqueta) {
            const QSize tamano = TamanoTexto(e.Texto, e.Fuente);
            e.Ancho = tamano.width();
            e.Alto = tamano.height();
        }
    }
    // Everything the caller had in op is dropped here. Options such as the barcode type have to be
    // set after this call, as the constructor of TDocumentosRender does.
    op = {};
    op.CantRenglones = plantilla.Pagina.CantRenglones;
    // Computed after the loop above, so that it is given the labels with their new sizes and not
    // the stored ones.
    op.PasoRenglon = AltoMaximoRenglon(plantilla.Elementos);
    return plantilla;
}

// A version-1 record as the designer would read it after upgrading it.
void AVersion2(std::unique_ptr<TDatosFormulario>& datos, TVersionFormulario version) {
    // Other versions pass through untouched. For version 1 the pointer is replaced and the old
    // record destroyed, so references taken from *datos before the call no longer hold; the
    // caller's own version variable keeps saying V1.
    if (version != TVersionFormulario::V1)
        return;
    auto v2 = std::make_unique<TDatosFormulario>();
    ActualizarRegistroV1aV2(*datos, *v2);
    PrepararLectura(*v2, TVersionFormulario::V2);
    datos = std::move(v2);
}

// ---- info

QString Milimetros(double mm) {
    // Two decimals, then the trailing zeros and a bare point go: 215.90 becomes "215.9" and 297.00
    // becomes "297". The zeros of a whole number survive because the loop stops at the point, so
    // 100.00 gives "100" and not "1".
    QString t = QString::number(mm, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

// Pixels are 1/96 inch.
double PixelesAMilimetros(int px) {
    // 794 px give 794 * 25.4 / 96 = 210.08 mm, and 1123 px give 297.13 mm.
    return px * 25.4 / 96.0;
}

// Areas have a fixed number of entries, so their size says nothing about the template; only the
// entries that report themselves in use are counted.
template <typename T, std::size_t N> int EnUso(const std::array<T, N>& area) {
    return static_cast<int>(
        std::count_if(area.begin(), area.end(), [](const T& e) { return e.EnUso(); }));
}

// Collects the distinct names of line fields in order of first appearance, labels before barcodes.
// A name used by a label and by a barcode is listed once.
void AgregarCamposRenglon(const std::array<TDatosEtiqueta, CantidadEtiquetas>& etiquetas,
                          const std::array<TDatosEtiqueta, CantidadCodigosBarras>& codigos,
                          QStringList& nombres) {
    auto agregar = [&](const TDatosEtiqueta& e) {
        if (!e.EnUso())
            return;
        const QString texto = e.Texto.Texto();
        // A negative slot means the text is not a catalogue name, as with a fixed caption. It must
        // be tested before the slot is used as an index.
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

// The summary describes the record exactly as stored, while the warnings are worked out on the
// template as it looks once opened. The text is gathered in one string and written at the end of
// either path.
int OrdenInfo(const QStringList& a, TSalidas& s, bool comprobar) {
    // Only the warnings measure text, so a plain info works without the graphical platform. With
    // no application object at all the cast gives null too, and the check is refused in the same
    // way.
    if (comprobar && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return s.FallaArchivo(QStringLiteral("info --check: hace falta la plataforma gráfica"));
    TVersionFormulario version{};
    auto datos = Leer(a[0], s, version);
    if (!datos)
        return SalidaErrorArchivo;
    // Valid only until AVersion2 below, which may destroy this record; from there on the code goes
    // back to *datos.
    const TDatosFormulario& d = *datos;
    const bool apaisado = d.Orientacion == 1;

    QString papel;
    // The size in pixels is the fallback, used when the paper code is unknown or the paper has no
    // size of its own in the table. It is printed as stored, without swapping the sides.
    QString ancho = Milimetros(PixelesAMilimetros(d.AnchoPagina));
    QString largo = Milimetros(PixelesAMilimetros(d.AltoPagina));
    if (const TPapel* p = PapelPorCodigo(d.TamanoPapel)) {
        papel = NombreDePapel(*p);
        // The table holds the sides of the upright sheet, so landscape swaps them: a paper of 210
        // by 297 mm is shown as 297 x 210. An orientation other than 1 is measured as portrait,
        // even when it is named "desconocida" below.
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
    // Asked of the layout of the version that was read, so that fields the file never had are not
    // shown as if they had been stored in it.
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
    // Taken from the stored record, before any label is resized, so it can differ from the line
    // step that the warnings use.
    t += QStringLiteral("Alto máximo de renglón: %1\n").arg(AltoMaximoRenglon(d));
    if (!comprobar) {
        s.Escribir(t);
        return SalidaOk;
    }
    // The upgrade has to come after the summary: done earlier, the lines above would describe the
    // upgraded record and not the file.
    AVersion2(datos, version);
    TOpcionesReporte op;
    // -1 keeps the template's line count, and op is filled by this call, so it has to run before
    // AvisosCampos reads op.
    const TPlantilla plantilla = PlantillaAbierta(*datos, -1, op);
    const std::vector<TAvisoCampo> avisos = AvisosCampos(plantilla.Elementos, plantilla.Pagina, op);
    if (avisos.empty())
        t += QStringLiteral("Avisos: ninguno\n");
    else
        t += QStringLiteral("Avisos: %1\n").arg(avisos.size());
    for (const TAvisoCampo& aviso : avisos)
        t += TextoAviso(aviso, plantilla.Elementos) + u'\n';
    s.Escribir(t);
    // Warnings change the status even though the order itself succeeded, so a script can test a
    // template without reading the text.
    return avisos.empty() ? SalidaOk : SalidaAvisos;
}

// Has the signature the table asks for. Its address is also how EjecutarOrden recognises info and
// accepts --check for it, so the table row and that comparison must name the same function.
int OrdenInfoSinComprobar(const QStringList& a, TSalidas& s) {
    return OrdenInfo(a, s, false);
}

// ---- convert

bool MismoArchivo(const QString& a, const QString& b) {
    // The canonical path resolves links and "." parts, so "a.frm" and "./a.frm" compare equal. It
    // is empty for a file that does not exist, and without the test for empty two missing files
    // would count as the same one.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// EjecutarOrden has already refused an output that is the same file as the input, and nothing here
// repeats that test; a new caller would have to make it.
int OrdenConvert(const QStringList& a, TSalidas& s) {
    TVersionFormulario version{};
    auto datos = Leer(a[0], s, version);
    if (!datos)
        return SalidaErrorArchivo;
    // In memory only: the same record the upgrade on disk would make, then read.
    AVersion2(datos, version);
    // What a save after opening it writes: the marker, and the entries in use from the first.
    datos->Version.AsignarBytes(std::string_view("V21"));
    // Works on the record in memory only; the input was closed off by Leer and nothing is written
    // to it.
    CompactarFormulario(*datos);
    return Escribir(a[1], *datos, s);
}

// ---- render

struct TOpcionesRender {
    QString Archivo;
    QString Pdf;
    QString Png;
    int Dpi = 0;        // 0: the format's own (1200 for PDF, 96 for PNG)
    int Renglones = -1; // -1: the template's
    QString Datos;      // a data file: its documents instead of the samples
    bool SoloDatos = false;
    bool TodosLosAvisos = false; // every warning as each document is built, not gathered
    QString TipoCodBarras;       // empty: the default type
    bool MostrarValor = false;
    // Both ends are included, and the defaults take in the whole batch.
    int Desde = 1; // the documents of the data file to draw, from 1
    int Hasta = std::numeric_limits<int>::max();
};

// Both limits are included. Text that is not a whole number, or does not fit an int, fails like
// one out of range, and valor is only written on success, so the caller's default survives: "1200"
// against 24 to 600 leaves it alone.
bool EnteroEnRango(const QString& texto, int minimo, int maximo, int& valor) {
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok || v < minimo || v > maximo)
        return false;
    valor = v;
    return true;
}

// The documents to draw, one at a time: the template as the designer previews it after
// opening it, once with its samples or once per document of the data file (those of the
// range asked for). Warnings are gathered and go to the error stream once the batch is over,
// each once with the number of documents that gave it; every one as each document is built
// when all are asked for. A data file that cannot be read stops the batch where the fault is.
class TDocumentosRender {
public:
    // The options are set in the body because PlantillaAbierta resets op_ while plantilla_ is
    // being initialised. lector_ stays null without a data file, and that is how Siguiente knows
    // to draw the samples.
    TDocumentosRender(const TDatosFormulario& datos, const TOpcionesRender& o, TSalidas& s)
        : o_(o), s_(s), plantilla_(PlantillaAbierta(datos, o.Renglones, op_)) {
        op_.TipoCodBarras = o.TipoCodBarras;
        op_.MuestraValorCodBarras = o.MostrarValor;
        if (!o.Datos.isEmpty())
            lector_ = std::make_unique<TLectorDatos>(o.Datos);
    }
    // A run that stops before the batch's end (a sheet that cannot be written) still tells
    // the warnings of the documents built.
    ~TDocumentosRender() { EscribirAvisos(); }
    // A copy would carry the gathered warnings with it and write them a second time on
    // destruction.
    TDocumentosRender(const TDocumentosRender&) = delete;
    TDocumentosRender& operator=(const TDocumentosRender&) = delete;

    // Already has the line count of --rows applied, since PlantillaAbierta sets it.
    const TPagina& Pagina() const { return plantilla_.Pagina; }

    // Hands out the next document, or tells that the batch ended or failed. Before returning Fin
    // or Error for a data file it writes the gathered warnings, and for Error also the reason, so
    // callers only need to stop and then ask Bien.
    TSiguiente Siguiente(TDocumentoReporte& documento) {
        if (!lector_) {
            // The samples make a single document: the first call finds 0 and goes on, the second
            // finds 1 and ends.
            if (dados_++ > 0)
                return TSiguiente::Fin;
            documento = ArmarDocumento(plantilla_.Pagina, ArmarReporte(plantilla_.Elementos, op_));
            return TSiguiente::Documento;
        }
        for (;;) {
            // Numero is the number of the last document read. With "3-5" and nothing read yet, 1
            // and 2 are passed over as text and 3, 4 and 5 are parsed; on the next call Numero is
            // 5 and the batch ends here, before more is read. What follows document 5 is therefore
            // never looked at, faults included.
            if (lector_->Numero() >= o_.Hasta) {
                terminado_ = true;
                EscribirAvisos();
                return TSiguiente::Fin;
            }
            TLectorDatos::TPaso paso;
            QJsonObject objeto;
            QStringList avisos;
            // Documents before the range are only passed over, not parsed.
            if (lector_->Numero() + 1 < o_.Desde) {
                QByteArray texto;
                paso = lector_->SiguienteTexto(texto);
            } else {
                paso = lector_->Siguiente(objeto, avisos);
            }
            if (paso == TLectorDatos::TPaso::Fin) {
                terminado_ = true;
                EscribirAvisos();
                return TSiguiente::Fin;
            }
            // The warnings go first so that the fault that stopped the batch is the last line the
            // user sees.
            if (paso == TLectorDatos::TPaso::Error) {
                error_ = true;
                EscribirAvisos();
                s_.FallaArchivo(lector_->Error());
                return TSiguiente::Error;
            }
            // This was a document passed over before the range. It is neither built nor counted in
            // dados_, so a range past the end of the batch can be told apart later.
            if (lector_->Numero() < o_.Desde)
                continue;
            const int numero = lector_->Numero();
            // A file with a single document gives numero 1 and Ultimo true, hence false. The first
            // of several gives true because it is not the last, and later ones by their number
            // alone.
            const bool lote = numero > 1 || !lector_->Ultimo();
            // Kept once true, because the summary is written after the last document and must
            // still know that there were several.
            lote_ = lote_ || lote;
            documento = ArmarDocumentoConDatos(plantilla_.Elementos, plantilla_.Pagina, op_, objeto,
                                               {o_.SoloDatos}, avisos);
            // Written straight away, so the lines appear as the batch advances and nothing piles
            // up in avisos_; EscribirAvisos then finds it empty.
            if (o_.TodosLosAvisos) {
                QStringList lineas;
                for (const QString& aviso : avisos)
                    lineas.append(AvisoDeDocumento(numero, lote, aviso));
                EscribirLineasDeAviso(lineas);
            } else {
                avisos_.Agregar(numero, avisos);
            }
            ++dados_;
            return TSiguiente::Documento;
        }
    }

    // After the batch: false, with the reason on the error stream, when it failed or the
    // range held no document.
    bool Bien() {
        // Siguiente has already given the reason on the error stream, so no line is added here.
        if (error_)
            return false;
        // Both conditions are needed. A run cut short by the writer before its first document has
        // terminado_ false, and that is not a fault of the range.
        if (dados_ == 0 && terminado_) {
            // The reader has reached the end by now, so its number is the length of the batch:
            // "10-12" on a file of 4 documents reports 4.
            const int hay = lector_ ? lector_->Numero() : 1;
            s_.FallaArchivo(
                hay == 1 ? QStringLiteral("--documentos: el lote tiene 1 documento")
                         : QStringLiteral("--documentos: el lote tiene %1 documentos").arg(hay));
            return false;
        }
        return true;
    }

private:
    // Builds all the lines first and sends them in one write. Failures of the error stream are not
    // tracked, unlike those of Salida.
    void EscribirLineasDeAviso(const QStringList& lineas) {
        QByteArray texto;
        for (const QString& linea : lineas)
            texto += (QStringLiteral("velmo-frm: aviso: ") + linea + u'\n').toUtf8();
        s_.Errores.write(texto);
    }
    // The gathered warnings, once.
    void EscribirAvisos() {
        // Called at the end of the batch, on an error and from the destructor, so it has to bear
        // being called again.
        if (avisos_.Vacio())
            return;
        EscribirLineasDeAviso(avisos_.Lineas(lote_));
        // Emptying the list is what makes the next call, at the latest the destructor's, write
        // nothing.
        avisos_ = {};
    }

    // References to the caller's objects; both must outlive this one, whose destructor still
    // writes to s_.
    const TOpcionesRender& o_;
    TSalidas& s_;
    // Must stay declared before plantilla_: members are initialised in this order, and building
    // plantilla_ writes into op_.
    TOpcionesReporte op_;
    TPlantilla plantilla_;
    std::unique_ptr<TLectorDatos> lector_;
    TAvisosLote avisos_;
    bool lote_ = false; // the data file has more than one document
    // Documents handed out, not documents read; those before the range do not count.
    int dados_ = 0;
    // Set only when the data file or the requested range has run out, not when the writer stops
    // early.
    bool terminado_ = false;
    bool error_ = false;
};

// salida.png -> salida-1.png, salida-2.png...; a name without ".png" gets it.
QString NombreHoja(const QString& salida, int hoja) {
    // The ending is matched without regard to case but always written in lower case: sheet 1 of
    // "Hoja.PNG" is "Hoja-1.png". Another ending is kept as part of the name, so "hoja.jpg" gives
    // "hoja.jpg-1.png".
    QString base = salida;
    if (base.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        base.chop(4);
    return base + u'-' + QString::number(hoja) + QStringLiteral(".png");
}

// Both formats pull documents through the same function object, so a batch is never held whole by
// this function. Leaving at any point destroys documentos, which writes the warnings still
// pending.
int OrdenRender(const TOpcionesRender& o, TSalidas& s) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return s.FallaArchivo(QStringLiteral("render: hace falta la plataforma gráfica"));
    TVersionFormulario version{};
    auto datos = Leer(o.Archivo, s, version);
    if (!datos)
        return SalidaErrorArchivo;
    AVersion2(datos, version);
    // Only the PDF name is known beforehand. The PNG names depend on the number of sheets, so each
    // of those is tested just before it is saved.
    if (!o.Pdf.isEmpty() && !s.PuedeReemplazar(o.Pdf))
        return SalidaErrorArchivo;
    TDocumentosRender documentos(*datos, o, s);
    auto siguiente = [&](TDocumentoReporte& d) { return documentos.Siguiente(d); };
    if (!o.Pdf.isEmpty()) {
        // A batch is one file, each document starting a sheet.
        const bool escrito =
            EscribirPdf(o.Pdf, documentos.Pagina(), siguiente, o.Dpi > 0 ? o.Dpi : 1200);
        // Asked before escrito: when the data failed or the range was empty the reason has been
        // given, and saying that the PDF cannot be written would add a second, misleading line.
        if (!documentos.Bien())
            return SalidaErrorArchivo;
        if (!escrito)
            return s.FallaArchivo(o.Pdf + QStringLiteral(": no se puede escribir"));
        // The name is only printed once the file is complete, so a script may take every name on
        // the output as a finished file.
        s.Escribir(o.Pdf + u'\n');
        return SalidaOk;
    }
    // At 96 dpi one image pixel is one template pixel.
    const int dpi = o.Dpi > 0 ? o.Dpi : 96;
    int numero = 0; // sheets are numbered on through the batch
    TDocumentoReporte documento;
    while (siguiente(documento) == TSiguiente::Documento) {
        for (int i = 0; i < int(documento.Hojas.size()); ++i) {
            // A null image is taken to mean a sheet too large for the resolution. The run stops
            // there, and the sheets saved before it stay on disk with their names already printed.
            const QImage imagen = HojaComoImagen(documento, i, dpi);
            if (imagen.isNull())
                return s.FallaArchivo(
                    QStringLiteral("--dpi %1: la hoja es demasiado grande para esa resolución")
                        .arg(dpi));
            // A batch of two documents with 2 sheets and 1 sheet gives -1, -2 and -3, so no
            // document overwrites another's sheets.
            const QString nombre = NombreHoja(o.Png, ++numero);
            if (!s.PuedeReemplazar(nombre))
                return SalidaErrorArchivo;
            if (!imagen.save(nombre, "PNG"))
                return s.FallaArchivo(nombre + QStringLiteral(": no se puede escribir"));
            s.Escribir(nombre + u'\n');
        }
    }
    // The loop also ends on an error in the data, which looks the same from here as the end of the
    // batch; Bien tells them apart.
    return documentos.Bien() ? SalidaOk : SalidaErrorArchivo;
}

// ---- fondo

// Millimetres to a hundredth, as the other commands write them ("-0" is 0).
QByteArray Mm(double mm) {
    // -0.004 rounds to -0.0, which compares equal to 0 and is replaced by plain 0.0, so the JSON
    // shows 0. The same function writes the angle in degrees, which then also gets two decimals.
    const double redondeado = std::round(mm * 100) / 100;
    return Milimetros(redondeado == 0 ? 0.0 : redondeado).toUtf8();
}

// Joined by hand because the values are all numbers written with a point, so nothing needs
// escaping.
QByteArray Rectangulo(const QRectF& r) {
    return "{\"Izquierda\": " + Mm(r.left()) + ", \"Arriba\": " + Mm(r.top()) +
           ", \"Ancho\": " + Mm(r.width()) + ", \"Alto\": " + Mm(r.height()) + "}";
}

// An empty list is kept as [] on the same line; the general form would leave a blank entry between
// the brackets. The indentation fits a list one level inside the object that OrdenFondo writes.
QByteArray Lista(const QByteArrayList& elementos) {
    if (elementos.isEmpty())
        return "[]";
    return "[\n    " + elementos.join(",\n    ") + "\n  ]";
}

// dpiPedido is 0 when --dpi was not given; the range has been checked by EjecutarOrden.
int OrdenFondo(const QString& archivo, int dpiPedido, TSalidas& s) {
    const QString nombre = QDir::toNativeSeparators(archivo);
    if (!QFileInfo(archivo).isFile())
        return s.FallaArchivo(nombre + QStringLiteral(": no se puede leer"));
    QString motivo;
    bool demasiadoGrande = false;
    // The reader's own reason is only shown for an image that is too large, where it helps the
    // user; other failures get one fixed sentence.
    const QImage imagen = LeerImagenFondo(archivo, motivo, &demasiadoGrande);
    if (imagen.isNull())
        return s.FallaArchivo(
            nombre + QStringLiteral(": ") +
            (demasiadoGrande ? motivo : QStringLiteral("no es una imagen que se pueda leer")));
    // The user's value comes first, then the one in the image, and only when both are missing the
    // assumed 300. All measures in millimetres depend on it, hence the warning, which does not
    // change the exit status.
    int dpi = dpiPedido > 0 ? dpiPedido : DpiDeImagen(imagen);
    if (dpi == 0) {
        dpi = 300;
        s.Errores.write((QStringLiteral("velmo-frm: aviso: %1 no indica su resolución; se toma "
                                        "300 dpi (--dpi da otra)\n")
                             .arg(nombre))
                            .toUtf8());
    }
    const TAnalisisFondo a = AnalizarFondo(imagen, dpi);
    QByteArrayList lineas;
    for (const QLineF& l : a.LineasMm)
        lineas.append("{\"X1\": " + Mm(l.x1()) + ", \"Y1\": " + Mm(l.y1()) +
                      ", \"X2\": " + Mm(l.x2()) + ", \"Y2\": " + Mm(l.y2()) + "}");
    QByteArrayList casillas;
    for (const QRectF& c : a.CasillasMm)
        casillas.append(Rectangulo(c));
    s.Escribir("{\n  \"InclinacionGrados\": " + Mm(a.InclinacionGrados) +
               ",\n  \"Hoja\": " + Rectangulo(a.HojaMm) + ",\n  \"Lineas\": " + Lista(lineas) +
               ",\n  \"Casillas\": " + Lista(casillas) + "\n}\n");
    return SalidaOk;
}

// "N", "N-M" or "N-" (to the end), from 1.
bool LeerRango(const QString& texto, int& desde, int& hasta) {
    // "7" gives 7 to 7, "3-5" gives 3 to 5 and "10-" runs from 10 to the largest int. "-5" fails
    // because nothing stands before the dash, and "5-3" because the end comes before the start. On
    // failure desde and hasta may already have been changed, so the caller must not use them.
    const qsizetype guion = texto.indexOf(u'-');
    bool ok = false;
    desde = (guion < 0 ? texto : texto.left(guion)).toInt(&ok);
    if (!ok || desde < 1)
        return false;
    if (guion < 0) {
        hasta = desde;
        return true;
    }
    const QString resto = texto.mid(guion + 1);
    if (resto.isEmpty()) {
        hasta = std::numeric_limits<int>::max();
        return true;
    }
    hasta = resto.toInt(&ok);
    return ok && hasta >= desde;
}

const char kUsoRender[] =
    "velmo-frm render ARCHIVO (--pdf SALIDA | --png SALIDA) [--dpi N] [--rows N]\n"
    "                 [--datos DATOS.json [--solo-datos] [--documentos DESDE-HASTA]\n"
    "                  [--avisos todos|resumen]]\n"
    "                 [--codbarras TIPO] [--mostrar-valor]";

// A null Ejecutar marks the orders that EjecutarOrden calls itself with parsed options. It takes
// any such row other than fondo to be render, so a further order with a null pointer needs its own
// test there. @TIPOS@ is replaced by the list of barcode types when the help is prepared.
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
    {"info", 1, "velmo-frm info ARCHIVO [--check]",
     "Un resumen de la plantilla: versión, papel y su tamaño en milímetros, orientación,\n"
     "renglones, cantidad de elementos de cada clase y los campos de renglón.\n"
     "  --check  además, los avisos de los campos, uno por línea con el nombre y el texto\n"
     "           del elemento: una muestra que pasa del borde derecho o del pie de la\n"
     "           página, dos muestras que se superponen, renglones que alcanzan a otro\n"
     "           campo o pasan del pie de la página. Las muestras son las de la vista\n"
     "           previa; los cuadros y las imágenes no cuentan. Estado de salida 1 si hay\n"
     "           algún aviso.\n",
     OrdenInfoSinComprobar},
    {"convert", 2, "velmo-frm convert ENTRADA SALIDA",
     "Lee una plantilla de cualquier versión (\"V21\", \"V2\" o \"V1\") y escribe en SALIDA la\n"
     "plantilla \"V21\" que guardaría el diseñador al abrirla y guardarla. ENTRADA nunca se\n"
     "modifica.\n",
     OrdenConvert},
    {"render", 1, kUsoRender,
     "Dibuja la plantilla como la muestra la vista previa del diseñador después de abrirla:\n"
     "los mismos textos de muestra, renglones y hojas, con el mismo dibujante, sin pantalla.\n"
     "  --pdf SALIDA  escribe todas las hojas en un archivo PDF\n"
     "  --png SALIDA  escribe una imagen PNG por hoja: SALIDA sin \".png\", un guion, el\n"
     "                número de hoja desde 1 y \".png\" (salida.png da salida-1.png,\n"
     "                salida-2.png...); escribe cada nombre en la salida\n"
     "  --dpi N       resolución, de 24 a 1200 para PDF y de 24 a 600 para PNG (PNG 96 y\n"
     "                PDF 1200 si falta); una hoja muy grande en PNG puede pedir menos\n"
     "  --rows N      cantidad de renglones, de 0 a 64, en lugar de la de la plantilla\n"
     "  --datos DATOS.json\n"
     "                los valores de los campos en lugar de las muestras: un objeto JSON\n"
     "                cuyas claves son nombres de campos del catálogo y cuyos valores son\n"
     "                los textos a imprimir; \"Renglones\" es una lista de objetos con los\n"
     "                campos de cada renglón. Una lista de objetos, o JSON Lines (un objeto\n"
     "                por línea; archivos .jsonl), es un lote: un documento tras otro, cada\n"
     "                uno desde una hoja nueva, leídos de a uno, de cualquier tamaño.\n"
     "                Un texto se corta al largo del campo; un número de un importe va con\n"
     "                dos decimales (1234.50) y un número entero con sus cifras; un importe\n"
     "                o un número que no cabe en el campo se imprime como \"#\" y es un\n"
     "                aviso. Las claves que no son campos o que se repiten, los campos sin\n"
     "                valor, los renglones que no caben y los códigos de barras que no se\n"
     "                pueden codificar también son avisos en la salida de errores; el\n"
     "                estado de salida no cambia por ellos\n"
     "  --solo-datos  con --datos, un campo sin valor queda en blanco y no con su muestra\n"
     "                (y no es un aviso)\n"
     "  --avisos todos|resumen\n"
     "                con --datos, resumen (si falta): al final del lote, cada aviso una\n"
     "                vez, con la cantidad de documentos que lo dan (\"en 20 000\n"
     "                documentos: ...\"), primero los que cambian lo impreso (\"#\",\n"
     "                renglones que no caben, valores que no se imprimen); todos: cada\n"
     "                aviso de cada documento, a medida que se arma\n"
     "  --documentos DESDE-HASTA\n"
     "                con --datos, sólo esos documentos del lote, contados desde 1 (\"3-5\",\n"
     "                \"7\", o \"10-\" hasta el final)\n"
     "  --codbarras TIPO\n"
     "                el tipo de los códigos de barras (25Interleaved si falta), uno de:\n"
     "                @TIPOS@\n"
     "  --mostrar-valor  escribe el valor debajo de cada código de barras\n"
     "La banda se corta en hojas del alto imprimible de la página; un objeto que no cabe\n"
     "entero al pie de una hoja empieza la siguiente. Hace falta uno de --pdf o --png.\n"
     "Estado de salida 1 también si el archivo de datos no se puede leer o no es JSON\n"
     "válido (con la línea y la columna; la salida que había queda como estaba), o si\n"
     "el rango de --documentos no tiene ningún documento.\n",
     nullptr},
    {"fondo", 1, "velmo-frm fondo ESCANEO [--dpi N]",
     "Lee la imagen escaneada de un formulario en blanco (PNG, JPEG, TIFF o BMP) y\n"
     "escribe lo que se ve en ella como un objeto JSON, en milímetros con dos\n"
     "decimales:\n"
     "  InclinacionGrados  cuánto está girada la hoja, en grados, positivo en el sentido\n"
     "                     de las agujas del reloj; la imagen se endereza girándola otro\n"
     "                     tanto al revés sobre su centro\n"
     "  Hoja               la hoja en la imagen enderezada (Izquierda, Arriba, Ancho,\n"
     "                     Alto), desde la esquina de la imagen; si no se ve ningún\n"
     "                     borde de la hoja, la imagen entera\n"
     "  Lineas             las líneas impresas del formulario (X1, Y1, X2, Y2), cada una\n"
     "                     horizontal o vertical, por el medio de su trazo\n"
     "  Casillas           las casillas que cierran esas líneas (Izquierda, Arriba,\n"
     "                     Ancho, Alto), cada lado por el medio de su línea\n"
     "Las líneas y las casillas se miden desde la esquina de la hoja, que es la del\n"
     "papel, una vez enderezada la imagen. Los textos, logotipos y manchas no cuentan.\n"
     "  --dpi N  la resolución del escaneo, de 20 a 4800; si falta, la que indica el\n"
     "           archivo, y si no indica ninguna, 300 (con un aviso en la salida de\n"
     "           errores)\n",
     nullptr},
};

// For a command line of the wrong shape: the reason, then the usage text, both on the error
// stream. The text in uso must bring its own final line break.
int ErrorDeUso(TSalidas& s, const QString& motivo, const char* uso) {
    s.Errores.write((QStringLiteral("velmo-frm: ") + motivo + u'\n').toUtf8());
    s.Errores.write(uso);
    return SalidaErrorUso;
}

// The first argument is the order itself; the program's name must not be in the list. The shape of
// the line is checked first, with SalidaErrorUso, and the values of the options afterwards, mostly
// with SalidaErrorArchivo.
int EjecutarOrden(const QStringList& Argumentos, TSalidas& s) {
    if (Argumentos.isEmpty())
        return ErrorDeUso(s, QStringLiteral("falta la orden"), kUso);
    const QString& nombre = Argumentos.first();
    if (nombre == u"--help" || nombre == u"-h" || nombre == u"help") {
        s.Escribir(QByteArray(kUso));
        return SalidaOk;
    }
    const TOrden* orden = nullptr;
    for (const TOrden& o : kOrdenes)
        if (nombre == QLatin1StringView(o.Nombre))
            orden = &o;
    if (!orden)
        return ErrorDeUso(s, QStringLiteral("orden desconocida: ") + nombre, kUso);

    // Kept in a variable for the whole function because ErrorDeUso takes a bare pointer into it.
    const QByteArray usoOrden = QByteArray("Uso: ") + orden->Uso + "\n";
    QByteArray ayuda = orden->Ayuda;
    ayuda.replace("@TIPOS@", TiposCodBarras().join(QStringLiteral(", ")).toUtf8());
    QStringList posicionales;
    // Turns false at "--"; from there on each argument is positional, whatever it starts with.
    bool opciones = true;
    // render's and fondo's options take values; their values are checked after the usage.
    const bool fondo = nombre == u"fondo";
    const bool render = orden->Ejecutar == nullptr && !fondo;
    TOpcionesRender opcionesRender;
    const bool info = orden->Ejecutar == OrdenInfoSinComprobar;
    bool comprobar = false;
    // Values stay as text until the whole line has been read. Empty means not given, which works
    // because an empty value is refused.
    QString dpi;
    QString renglones;
    QString rango;
    QString avisos;
    for (qsizetype i = 1; i < Argumentos.size(); ++i) {
        const QString& a = Argumentos[i];
        // Answers as soon as it is reached, so missing files or options further on do not matter,
        // but a fault earlier in the line is reported first.
        if (opciones && (a == u"--help" || a == u"-h")) {
            s.Escribir(usoOrden + "\n" + ayuda);
            return SalidaOk;
        }
        if (render && opciones && (a == u"--solo-datos" || a == u"--mostrar-valor")) {
            (a == u"--solo-datos" ? opcionesRender.SoloDatos : opcionesRender.MostrarValor) = true;
            continue;
        }
        if (render && opciones &&
            (a == u"--pdf" || a == u"--png" || a == u"--dpi" || a == u"--rows" || a == u"--datos" ||
             a == u"--codbarras" || a == u"--documentos" || a == u"--avisos")) {
            if (i + 1 >= Argumentos.size())
                return ErrorDeUso(s, a + QStringLiteral(": falta el valor"), usoOrden.constData());
            // The next argument is taken as the value even if it begins with a dash: in "--dpi
            // --help" the value is "--help", which later fails as a number.
            const QString& valor = Argumentos[++i];
            // The last branch stands for --rows without naming it. An option added to the
            // condition above but not to this chain would end up in renglones.
            QString& destino = a == u"--pdf"          ? opcionesRender.Pdf
                               : a == u"--png"        ? opcionesRender.Png
                               : a == u"--dpi"        ? dpi
                               : a == u"--datos"      ? opcionesRender.Datos
                               : a == u"--codbarras"  ? opcionesRender.TipoCodBarras
                               : a == u"--documentos" ? rango
                               : a == u"--avisos"     ? avisos
                                                      : renglones;
            // A filled destination means that the option came before, so one test covers
            // repetition and the other the empty value.
            if (!destino.isEmpty() || valor.isEmpty())
                return ErrorDeUso(s, a + QStringLiteral(": se da una sola vez y no vacío"),
                                  usoOrden.constData());
            destino = valor;
            continue;
        }
        if (fondo && opciones && a == u"--dpi") {
            if (i + 1 >= Argumentos.size())
                return ErrorDeUso(s, a + QStringLiteral(": falta el valor"), usoOrden.constData());
            const QString& valor = Argumentos[++i];
            if (!dpi.isEmpty() || valor.isEmpty())
                return ErrorDeUso(s, a + QStringLiteral(": se da una sola vez y no vacío"),
                                  usoOrden.constData());
            dpi = valor;
            continue;
        }
        if (info && opciones && a == u"--check") {
            comprobar = true;
            continue;
        }
        // A lone "-" is longer than nothing but not longer than one character, so it counts as a
        // file name. After "--" a name such as "-hoja.frm" can be given too.
        if (opciones && a == u"--") {
            opciones = false;
        } else if (opciones && a.size() > 1 && a.startsWith(u'-')) {
            return ErrorDeUso(s, QStringLiteral("opción desconocida: ") + a, usoOrden.constData());
        } else {
            posicionales.append(a);
        }
    }
    // Done before any value is looked at; the posicionales[0] and [1] used below rely on it.
    if (posicionales.size() != orden->Argumentos)
        return ErrorDeUso(s,
                          QStringLiteral("%1: se esperan %2 argumentos, hay %3")
                              .arg(nombre)
                              .arg(orden->Argumentos)
                              .arg(posicionales.size()),
                          usoOrden.constData());
    if (render) {
        // The two are equal when both are missing and also when both are given, so this one test
        // refuses either case.
        if (opcionesRender.Pdf.isEmpty() == opcionesRender.Png.isEmpty())
            return ErrorDeUso(s, QStringLiteral("render: hace falta uno de --pdf o --png"),
                              usoOrden.constData());
        if ((opcionesRender.SoloDatos || !rango.isEmpty() || !avisos.isEmpty()) &&
            opcionesRender.Datos.isEmpty())
            return ErrorDeUso(s,
                              QStringLiteral("render: %1 va con --datos")
                                  .arg(opcionesRender.SoloDatos ? QStringLiteral("--solo-datos")
                                       : !rango.isEmpty()       ? QStringLiteral("--documentos")
                                                                : QStringLiteral("--avisos")),
                              usoOrden.constData());
        if (!avisos.isEmpty() && avisos != u"todos" && avisos != u"resumen")
            return s.FallaArchivo(
                QStringLiteral("--avisos: valor no válido: %1 (todos o resumen)").arg(avisos));
        opcionesRender.TodosLosAvisos = avisos == u"todos";
        if (!rango.isEmpty() && !LeerRango(rango, opcionesRender.Desde, opcionesRender.Hasta))
            return s.FallaArchivo(QStringLiteral("--documentos: valor no válido: %1 (DESDE-HASTA, "
                                                 "enteros desde 1, DESDE no mayor que HASTA)")
                                      .arg(rango));
        opcionesRender.Archivo = posicionales[0];
        if (!opcionesRender.TipoCodBarras.isEmpty() &&
            !TiposCodBarras().contains(opcionesRender.TipoCodBarras))
            return s.FallaArchivo(
                QStringLiteral("--codbarras: tipo desconocido: %1 (render --help los lista)")
                    .arg(opcionesRender.TipoCodBarras));
        // A PNG sheet is drawn whole in memory: at 600 dpi an A3 takes 266 MB, at 1200 an A4
        // already more than an image may. A PDF keeps its drawing as such at any resolution.
        const bool png = !opcionesRender.Png.isEmpty();
        // The default of 1200 for PDF is also its maximum, while PNG stops at 600.
        const int dpiMaximo = png ? 600 : 1200;
        // Without --dpi the field keeps its 0, and OrdenRender picks the format's own resolution.
        if (!dpi.isEmpty() && !EnteroEnRango(dpi, 24, dpiMaximo, opcionesRender.Dpi))
            return s.FallaArchivo(
                QStringLiteral("--dpi: valor no válido: %1 (%2un entero de 24 a %3)")
                    .arg(dpi, png ? QStringLiteral("con --png, ") : QString())
                    .arg(dpiMaximo));
        if (!renglones.isEmpty() && !EnteroEnRango(renglones, 0, 64, opcionesRender.Renglones))
            return s.FallaArchivo(
                QStringLiteral("--rows: valor no válido: %1 (un entero de 0 a 64)").arg(renglones));
        return OrdenRender(opcionesRender, s);
    }
    if (fondo) {
        int valor = 0;
        // valor stays 0 when the option is missing, which tells OrdenFondo to ask the image.
        if (!dpi.isEmpty() && !EnteroEnRango(dpi, TFondo::kDpiMinimo, TFondo::kDpiMaximo, valor))
            return s.FallaArchivo(
                QStringLiteral("--dpi: valor no válido: %1 (un entero de %2 a %3)")
                    .arg(dpi)
                    .arg(TFondo::kDpiMinimo)
                    .arg(TFondo::kDpiMaximo));
        return OrdenFondo(posicionales[0], valor, s);
    }
    // Tested before the order runs, because writing SALIDA would replace the template that was
    // given as input.
    if (orden->Ejecutar == OrdenConvert && MismoArchivo(posicionales[0], posicionales[1]))
        return ErrorDeUso(s, QStringLiteral("convert: ENTRADA y SALIDA son el mismo archivo"),
                          usoOrden.constData());
    if (info)
        return OrdenInfo(posicionales, s, comprobar);
    // render and fondo have returned by now, so the pointer is not null here.
    return orden->Ejecutar(posicionales, s);
}

} // namespace

int EjecutarVelmoFrm(const QStringList& Argumentos, QIODevice& Salida, QIODevice& Errores) {
    TSalidas s{Salida, Errores};
    // The status is held back until the output has been flushed, since an order can finish well
    // and its text still not reach the disk.
    const int estado = EjecutarOrden(Argumentos, s);
    // A file's buffered output fails only when it reaches the disk: a full disk shows here.
    if (auto* archivo = qobject_cast<QFileDevice*>(&Salida);
        archivo && (!archivo->flush() || archivo->error() != QFileDevice::NoError))
        s.SalidaFallida = true;
    // For a device that is not a file only the byte counts seen by Escribir can have set the flag.
    if (!s.SalidaFallida)
        return estado;
    Errores.write("velmo-frm: la salida no se puede escribir\n");
    // A lost output turns success into a file error, but an order that had already failed keeps
    // its own status, such as SalidaErrorUso.
    return estado == SalidaOk ? SalidaErrorArchivo : estado;
}
