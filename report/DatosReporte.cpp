#include "report/DatosReporte.h"

#include "report/CodBarras.h"
#include "report/PintorReporte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

const QString kRenglones = QStringLiteral("Renglones");

// The parser's own texts are English; the user reads Spanish.
QString ErrorJson(QJsonParseError::ParseError e) {
    switch (e) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("se espera \",\" o \"}\"");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("falta \":\" después de una clave");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("se espera \",\" o \"]\"");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("falta una \",\" entre dos valores");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("valor no válido");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("el texto termina dentro de un número");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("número no válido");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("secuencia de escape no válida");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("texto que no es UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("falta cerrar un texto con comillas");
    case QJsonParseError::MissingObject:
        return QStringLiteral("se espera un objeto");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("demasiados niveles anidados");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("documento demasiado grande");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("hay más texto después del final");
    default:
        return QStringLiteral("JSON no válido");
    }
}

// Line and column, both from 1, of the character where the parser stopped; the column counts
// characters. The parser's offset lies one past it.
std::pair<int, int> LineaColumna(const QByteArray& texto, qsizetype desplazamiento) {
    desplazamiento = std::clamp<qsizetype>(desplazamiento - 1, 0, texto.size());
    // At the first byte of its character.
    while (desplazamiento > 0 && desplazamiento < texto.size() &&
           (uchar(texto[desplazamiento]) & 0xC0) == 0x80)
        --desplazamiento;
    const QByteArrayView antes(texto.constData(), desplazamiento);
    const int linea = int(antes.count('\n')) + 1;
    const qsizetype inicio = antes.lastIndexOf('\n') + 1;
    const int columna = int(QString::fromUtf8(antes.sliced(inicio)).size()) + 1;
    return {linea, columna};
}

QString Comillas(const QString& t) {
    return u'"' + t + u'"';
}

bool EsDigitos(const QString& t) {
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// What one document says, read once: its own values, its rows, and what was asked of it.
class TLectorDocumento {
public:
    TLectorDocumento(const QJsonObject& datos, QStringList& avisos) : avisos_(avisos) {
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            const QString& clave = it.key();
            if (clave == kRenglones) {
                tieneRenglones_ = true;
                LeerRenglones(it.value());
                continue;
            }
            TVariableFormulario v;
            if (!BuscarVariable(clave, v))
                avisos_.append(Comillas(clave) + QStringLiteral(" no es un campo del catálogo"));
            else if (EsCategoriaRenglon(v.Categoria))
                avisos_.append(
                    Comillas(clave) +
                    QStringLiteral(" es un campo de renglón: va dentro de \"Renglones\""));
            else
                valores_.insert(clave, it.value());
        }
    }

    int Renglones() const { return int(renglones_.size()); }
    bool TieneRenglones() const { return tieneRenglones_; }

    // The value of a field of the document, or of a row field in a row (from 0).
    const QJsonValue* Valor(const QString& campo, int renglon = -1) const {
        const QHash<QString, QJsonValue>& tabla =
            renglon < 0 ? valores_ : renglones_[std::size_t(renglon)];
        const auto it = tabla.constFind(campo);
        return it == tabla.constEnd() ? nullptr : &*it;
    }

    // A row field that no row gives, when rows are given.
    bool AlgunRenglonTiene(const QString& campo) const {
        return std::any_of(renglones_.begin(), renglones_.end(),
                           [&](const auto& r) { return r.contains(campo); });
    }

    void SinValor(const QString& campo) {
        if (!sinValor_.contains(campo)) {
            sinValor_.insert(campo);
            avisos_.append(Comillas(campo) + QStringLiteral(" sin valor"));
        }
    }

    void Aviso(const QString& texto) {
        if (!dichos_.contains(texto)) {
            dichos_.insert(texto);
            avisos_.append(texto);
        }
    }

private:
    void LeerRenglones(const QJsonValue& valor) {
        if (!valor.isArray()) {
            avisos_.append(QStringLiteral("\"Renglones\" no es una lista de renglones"));
            return;
        }
        const QJsonArray lista = valor.toArray();
        renglones_.reserve(std::size_t(lista.size()));
        for (qsizetype i = 0; i < lista.size(); ++i) {
            renglones_.emplace_back();
            if (!lista[i].isObject()) {
                avisos_.append(QStringLiteral("renglón %1: no es un objeto").arg(i + 1));
                continue;
            }
            const QJsonObject r = lista[i].toObject();
            for (auto it = r.begin(); it != r.end(); ++it) {
                TVariableFormulario v;
                if (BuscarVariable(it.key(), v) && EsCategoriaRenglon(v.Categoria))
                    renglones_.back().insert(it.key(), it.value());
                else
                    Aviso(QStringLiteral("%1 en un renglón no es un campo de renglón")
                              .arg(Comillas(it.key())));
            }
        }
    }

    QStringList& avisos_;
    QHash<QString, QJsonValue> valores_;
    std::vector<QHash<QString, QJsonValue>> renglones_;
    bool tieneRenglones_ = false;
    QSet<QString> sinValor_;
    QSet<QString> dichos_;
};

// What one field prints in one place: a text, or nothing at all.
struct TImpresion {
    bool Imprime = false;
    QString Texto;
};

TImpresion TextoDeCampo(TLectorDocumento& lector, const QString& campo,
                        const TVariableFormulario& v, int renglon, bool soloDatos) {
    if (const QJsonValue* valor = lector.Valor(campo, renglon)) {
        QString texto;
        if (!TextoDeValor(*valor, v, texto)) {
            lector.Aviso(Comillas(campo) + QStringLiteral(": se espera un texto o un número"));
            return {};
        }
        return {true, texto};
    }
    // A row missing a field of rows that give it is a row without that value, not a
    // field without data.
    if (renglon >= 0 && lector.AlgunRenglonTiene(campo))
        return {};
    lector.SinValor(campo);
    if (soloDatos)
        return {};
    return {true, TextoMuestra(v)};
}

// A value a barcode type cannot encode leaves its area empty. Interleaved 2 of 5 takes pairs
// of digits only; its encoder would pad an odd length, which is not what the data says.
bool CodificaBien(const QString& tipo, const QString& valor) {
    const QString t = tipo.isEmpty() ? kTipoCodBarrasPorDefecto : tipo;
    if (t == kTipoCodBarrasPorDefecto && (valor.size() % 2 != 0 || !EsDigitos(valor)))
        return false;
    return CodificarCodBarras(t, valor) != nullptr;
}

// One page of a document: the rows from Desde on.
TReporte ArmarPagina(const std::vector<TElemento>& elementos, const TOpcionesReporte& op,
                     TLectorDocumento& lector, const TOpcionesDatos& od, int desde,
                     TMedidorTexto& medidor) {
    TReporte r;
    const int filas = std::max(0, op.CantRenglones);
    const int paso = std::max(0, op.PasoRenglon);
    // Rows given in the data print where there is data; without "Renglones" every row shows
    // its sample, as in the preview without data.
    auto filasDe = [&](bool repite) {
        if (!repite)
            return 1;
        if (!lector.TieneRenglones())
            return filas;
        return std::clamp(lector.Renglones() - desde, 0, filas);
    };
    for (const TElemento& e : elementos) {
        if (e.Tipo != TTipoElemento::Etiqueta)
            continue;
        TVariableFormulario v;
        if (e.Texto.isEmpty() || !BuscarVariable(e.Texto, v)) {
            TObjetoReporte o;
            o.Rect = QRect(QPoint(e.Izquierda, e.Arriba), medidor.Tamano(e.Texto, e.Fuente));
            o.Texto = e.Texto;
            o.Fuente = e.Fuente;
            r.AQRLbl.push_back(std::move(o));
            r.AQRLbl.back().Slot = int(r.AQRLbl.size());
            continue;
        }
        // The value takes the sample's place, so a right-aligned amount ends where its
        // sample ends.
        const QString muestra = TextoMuestra(v);
        const bool repite = EsCategoriaRenglon(v.Categoria);
        const int n = filasDe(repite);
        for (int i = 0; i < n; ++i) {
            const int renglon = repite && lector.TieneRenglones() ? desde + i : -1;
            const TImpresion t = TextoDeCampo(lector, e.Texto, v, renglon, od.SoloDatos);
            if (!t.Imprime)
                continue;
            TObjetoReporte o;
            o.Rect = QRect(QPoint(e.Izquierda, e.Arriba + (repite ? i * paso : 0)),
                           medidor.Tamano(muestra, e.Fuente));
            o.Texto = t.Texto;
            o.Fuente = e.Fuente;
            o.Alineacion = AlineacionDe(v.Justificado);
            r.AQRLbl.push_back(std::move(o));
            r.AQRLbl.back().Slot = int(r.AQRLbl.size());
        }
    }
    for (const TElemento& e : elementos) {
        TVariableFormulario v;
        if (e.Tipo != TTipoElemento::CodBarras || !BuscarVariable(e.Texto, v) ||
            v.TipoDato != tdCodBarras)
            continue;
        const bool repite = v.Categoria == Renglon;
        const int n = filasDe(repite);
        for (int i = 0; i < n; ++i) {
            const int renglon = repite && lector.TieneRenglones() ? desde + i : -1;
            TImpresion t = TextoDeCampo(lector, e.Texto, v, renglon, od.SoloDatos);
            if (!t.Imprime)
                continue;
            if (!t.Texto.isEmpty() && !CodificaBien(op.TipoCodBarras, t.Texto)) {
                lector.Aviso(QStringLiteral("%1: el valor %2 no se puede codificar como %3")
                                 .arg(Comillas(e.Texto), Comillas(t.Texto),
                                      op.TipoCodBarras.isEmpty() ? kTipoCodBarrasPorDefecto
                                                                 : op.TipoCodBarras));
                t.Texto.clear();
            }
            TObjetoReporte o;
            o.Clase = TClaseObjeto::CodBarras;
            o.Rect = QRect(e.Izquierda, e.Arriba + (repite ? i * std::max(0, e.Alto) : 0),
                           std::max(0, e.Ancho), std::max(0, e.Alto));
            o.Texto = t.Texto;
            o.Fuente = e.Fuente;
            o.Transparente = false;
            o.Fondo = clWhite;
            o.TipoCodBarras = op.TipoCodBarras;
            o.MuestraValor = op.MuestraValorCodBarras;
            r.AQRBarCod.push_back(std::move(o));
            r.AQRBarCod.back().Slot = int(r.AQRBarCod.size());
        }
    }
    r.AQRShp = ArmarQRShp(elementos);
    r.AQRImg = ArmarQRImg(elementos);
    return r;
}

bool TieneCamposRenglon(const std::vector<TElemento>& elementos) {
    return std::any_of(elementos.begin(), elementos.end(),
                       [](const TElemento& e) { return e.EsTexto() && EsCampoRenglon(e.Texto); });
}

} // namespace

bool LeerLoteDatos(const QByteArray& json, std::vector<QJsonObject>& documentos, QString& error) {
    documentos.clear();
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(json, &e);
    if (e.error != QJsonParseError::NoError) {
        const auto [linea, columna] = LineaColumna(json, e.offset);
        error = QStringLiteral("línea %1, columna %2: %3")
                    .arg(linea)
                    .arg(columna)
                    .arg(ErrorJson(e.error));
        return false;
    }
    if (d.isObject()) {
        documentos.push_back(d.object());
        return true;
    }
    const QJsonArray lista = d.array();
    documentos.reserve(std::size_t(lista.size()));
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (!lista[i].isObject()) {
            documentos.clear();
            error = QStringLiteral("documento %1: se espera un objeto").arg(i + 1);
            return false;
        }
        documentos.push_back(lista[i].toObject());
    }
    if (documentos.empty()) {
        error = QStringLiteral("la lista no tiene ningún documento");
        return false;
    }
    return true;
}

bool LeerArchivoDatos(const QString& archivo, std::vector<QJsonObject>& documentos,
                      QString& error) {
    const QString nombre = QDir::toNativeSeparators(archivo);
    QFile f(archivo);
    if (!QFileInfo(archivo).isFile() || !f.open(QIODevice::ReadOnly)) {
        error = nombre + QStringLiteral(": no se puede leer");
        return false;
    }
    if (f.size() > kMaximoDatos) {
        error = nombre + QStringLiteral(": demasiado grande para un lote de documentos (más de "
                                        "%1 MB)")
                             .arg(kMaximoDatos / (1024 * 1024));
        return false;
    }
    const QByteArray json = f.read(kMaximoDatos + 1);
    if (!LeerLoteDatos(json, documentos, error)) {
        error = nombre + QStringLiteral(": ") + error;
        return false;
    }
    return true;
}

bool TextoDeValor(const QJsonValue& valor, const TVariableFormulario& v, QString& texto) {
    if (valor.isString()) {
        texto = valor.toString();
    } else if (valor.isDouble()) {
        const double d = valor.toDouble();
        if (v.TipoDato == tdImporte)
            texto = QString::number(d, 'f', 2);
        else if (d == std::floor(d) && std::abs(d) < 1e15)
            texto = QString::number(qint64(d));
        else
            texto = QString::number(d, 'g', 15);
    } else {
        return false;
    }
    texto.truncate(v.LargoFVar);
    return true;
}

std::vector<TReporte> ArmarReportesConDatos(const std::vector<TElemento>& elementos,
                                            const TPagina& pagina, const TOpcionesReporte& op,
                                            const QJsonObject& datos, const TOpcionesDatos& od,
                                            QStringList& avisos) {
    TLectorDocumento lector(datos, avisos);
    const int filas = std::max(0, op.CantRenglones);
    const int renglones = lector.Renglones();
    int paginas = 1;
    if (TieneCamposRenglon(elementos) && renglones > filas) {
        if (pagina.MultiPagina && filas > 0) {
            paginas = (renglones + filas - 1) / filas;
        } else {
            const int fuera = renglones - filas;
            avisos.append(QStringLiteral("no se imprimen %1 de los %2 renglones: la plantilla "
                                         "tiene %3 y no es \"Multi página\"")
                              .arg(fuera)
                              .arg(renglones)
                              .arg(filas));
        }
    }
    TMedidorTexto medidor;
    std::vector<TReporte> reportes;
    reportes.reserve(std::size_t(paginas));
    for (int p = 0; p < paginas; ++p)
        reportes.push_back(ArmarPagina(elementos, op, lector, od, p * filas, medidor));
    return reportes;
}

TDocumentoReporte ArmarDocumentoConDatos(const std::vector<TElemento>& elementos,
                                         const TPagina& pagina, const TOpcionesReporte& op,
                                         const QJsonObject& datos, const TOpcionesDatos& od,
                                         QStringList& avisos) {
    TDocumentoReporte documento;
    for (TReporte& r : ArmarReportesConDatos(elementos, pagina, op, datos, od, avisos))
        AgregarHojas(documento, ArmarDocumento(pagina, std::move(r)));
    return documento;
}

QString AvisoDeDocumento(int documento, int documentos, const QString& aviso) {
    if (documentos <= 1)
        return aviso;
    return QStringLiteral("documento %1: ").arg(documento) + aviso;
}
