#include "report/DatosReporte.h"

#include "report/CodBarras.h"
#include "report/LectorDatos.h"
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
#include <limits>

namespace {

const QString kRenglones = QStringLiteral("Renglones");

// The words of the warnings that tell something prints other than the data says: the warnings
// are made with them and told apart by them (AvisoCambiaLoImpreso).
const QString kNoCabe = QStringLiteral(" no cabe en ");
const QString kNoSeImprimen = QStringLiteral("no se imprimen ");
const QString kNoEsTexto = QStringLiteral(": se espera un texto o un número");
const QString kNoSeCodifica = QStringLiteral(" no se puede codificar como ");

// A number as its source wrote it (JSON's form: sign, digits, decimals, exponent) in plain
// decimal form: an amount rounded to two decimals, half away from zero, on the digits
// themselves; any other number with the decimals it has, less trailing zeros. Never in
// exponent form, never "-0". False when the text is no such number.
bool TextoDeCifras(QStringView escrito, bool importe, QString& texto) {
    qsizetype i = 0;
    const qsizetype n = escrito.size();
    const bool negativo = i < n && escrito[i] == u'-';
    if (negativo)
        ++i;
    auto esDigito = [&](qsizetype k) { return k < n && escrito[k] >= u'0' && escrito[k] <= u'9'; };
    // All the digits, and where the point falls among them.
    QString cifras;
    while (esDigito(i))
        cifras += escrito[i++];
    qsizetype punto = cifras.size();
    if (cifras.isEmpty())
        return false;
    if (i < n && escrito[i] == u'.') {
        ++i;
        if (!esDigito(i))
            return false;
        while (esDigito(i))
            cifras += escrito[i++];
    }
    if (i < n && (escrito[i] == u'e' || escrito[i] == u'E')) {
        ++i;
        const bool exponenteNegativo = i < n && escrito[i] == u'-';
        if (i < n && (escrito[i] == u'-' || escrito[i] == u'+'))
            ++i;
        if (!esDigito(i))
            return false;
        // A double reaches 10^309 at most; beyond, only a zero can be written, and it reads 0.
        qint64 exponente = 0;
        while (esDigito(i)) {
            exponente = std::min<qint64>(exponente * 10 + (escrito[i++].unicode() - u'0'), 100000);
        }
        punto += exponenteNegativo ? -exponente : exponente;
    }
    if (i != n)
        return false;
    // Leading zeros carry nothing; what remains starts with its first significant digit.
    const qsizetype ceros =
        std::find_if(cifras.cbegin(), cifras.cend(), [](QChar c) { return c != u'0'; }) -
        cifras.cbegin();
    cifras.remove(0, ceros);
    punto -= ceros;
    while (cifras.endsWith(u'0'))
        cifras.chop(1);
    if (cifras.isEmpty()) {
        texto = importe ? QStringLiteral("0.00") : QStringLiteral("0");
        return true;
    }
    // Bounded by a double's range, which the reader checks: at most some 330 zeros.
    QString entero = punto <= 0 ? QStringLiteral("0")
                                : cifras.left(punto) +
                                      QString(std::max<qsizetype>(0, punto - cifras.size()), u'0');
    QString decimales = punto >= cifras.size() ? QString()
                                               : QString(std::max<qsizetype>(0, -punto), u'0') +
                                                     cifras.mid(std::max<qsizetype>(0, punto));
    if (importe) {
        const bool sube = decimales.size() > 2 && decimales[2] >= u'5';
        decimales = decimales.left(2).leftJustified(2, u'0');
        if (sube) {
            // Carry up through the decimals and the whole part: 9.995 is 10.00.
            QString todo = entero + decimales;
            qsizetype k = todo.size() - 1;
            for (; k >= 0 && todo[k] == u'9'; --k)
                todo[k] = u'0';
            if (k < 0)
                todo.prepend(u'1');
            else
                todo[k] = QChar(todo[k].unicode() + 1);
            entero = todo.left(todo.size() - 2);
            decimales = todo.right(2);
        }
        if (entero == u"0" && decimales == u"00") {
            texto = QStringLiteral("0.00");
            return true;
        }
    }
    texto = (negativo ? QStringLiteral("-") : QString()) + entero +
            (decimales.isEmpty() ? QString() : u'.' + decimales);
    return true;
}

// The whole text a value prints as, before any width; Numero tells a figure (an amount, or a
// JSON number) from a text. Every number prints from its digits: those the file wrote, or for
// a number given as such, the shortest that read back as it.
bool TextoEntero(const QJsonValue& valor, bool importe, QString& texto, bool& numero) {
    numero = true;
    if (valor.isString()) {
        const QString cadena = valor.toString();
        if (cadena.startsWith(kNumeroEscrito))
            return TextoDeCifras(QStringView(cadena).sliced(1), importe, texto);
        texto = cadena;
        numero = importe;
        return true;
    }
    if (!valor.isDouble())
        return false;
    constexpr qint64 kNinguno = std::numeric_limits<qint64>::min();
    const qint64 entero = valor.toInteger(kNinguno);
    const double d = valor.toDouble();
    if (!std::isfinite(d))
        return false;
    const QString cifras = entero != kNinguno || d == double(kNinguno)
                               ? QString::number(entero)
                               : QString::number(d, 'g', QLocale::FloatingPointShortest);
    return TextoDeCifras(cifras, importe, texto);
}

QString Comillas(const QString& t) {
    return u'"' + t + u'"';
}

// Takes ASCII digits alone, where QChar::isDigit would also accept those of other scripts. An
// empty text passes.
bool EsDigitos(const QString& t) {
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// What one document says, read once: its own values, its rows, and what was asked of it.
class TLectorDocumento {
public:
    // Keys left out of valores_ here get a warning at once, so Valor can't find them later. The
    // list of warnings is held by reference and must outlive the reader.
    TLectorDocumento(const QJsonObject& datos, QStringList& avisos) : avisos_(avisos) {
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            const QString& clave = it.key();
            if (clave == kRenglones) {
                // Set before the value is checked: a "Renglones" that is not a list counts as
                // given with no rows, so row fields print nothing instead of their samples.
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
        // The row index is not checked, so it must be below Renglones(). A key given as JSON null
        // is found and returned, which makes it a value of the wrong kind and not a missing one.
        // The pointer leads into the reader's own table, which stays unchanged after construction.
        const QHash<QString, QJsonValue>& tabla =
            renglon < 0 ? valores_ : renglones_[std::size_t(renglon)];
        const auto it = tabla.constFind(campo);
        return it == tabla.constEnd() ? nullptr : &*it;
    }

    // A row field that no row gives, when rows are given.
    bool AlgunRenglonTiene(const QString& campo) const {
        // Looks through the rows of the whole document, not just those of the page being built.
        return std::any_of(renglones_.begin(), renglones_.end(),
                           [&](const auto& r) { return r.contains(campo); });
    }

    // Warns once per field, however many rows or pages lack it.
    void SinValor(const QString& campo) {
        if (!sinValor_.contains(campo)) {
            sinValor_.insert(campo);
            avisos_.append(Comillas(campo) + QStringLiteral(" sin valor"));
        }
    }

    // The full text is the key, so a message that carries a row number still appears once for each
    // such row, while one without it appears once per document.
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
            // The row is added before its item is checked. An item that is not an object stays as
            // an empty row, so the rows after it keep their place on the page and their number in
            // the warnings.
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
    // True with an empty Texto still adds an object to the page; false adds none.
    bool Imprime = false;
    QString Texto;
};

TImpresion TextoDeCampo(TLectorDocumento& lector, const QString& campo,
                        const TVariableFormulario& v, int renglon, bool soloDatos) {
    if (const QJsonValue* valor = lector.Valor(campo, renglon)) {
        QString texto;
        switch (TextoDeValor(*valor, v, texto)) {
        case TValorTexto::NoEsTexto:
            lector.Aviso(Comillas(campo) + kNoEsTexto);
            return {};
        case TValorTexto::NoCabe: {
            QString original;
            bool numero = false;
            TextoEntero(*valor, v.TipoDato == tdImporte, original, numero);
            lector.Aviso(
                (renglon >= 0 ? QStringLiteral("renglón %1: ").arg(renglon + 1) : QString()) +
                (QStringLiteral("%1: el valor %2") + kNoCabe +
                 QStringLiteral("%3 caracteres: se imprime \"%4\""))
                    .arg(Comillas(campo), original)
                    .arg(v.LargoFVar)
                    .arg(texto));
            return {true, texto};
        }
        case TValorTexto::Bien:
            break;
        }
        return {true, texto};
    }
    // A row missing a field of rows that give it is a row without that value, not a
    // field without data.
    if (renglon >= 0 && lector.AlgunRenglonTiene(campo))
        return {};
    // Only data asked for: a field without a value printing nothing is what was asked.
    if (soloDatos)
        return {};
    lector.SinValor(campo);
    return {true, TextoMuestra(v)};
}

// A value a barcode type cannot encode leaves its area empty. Interleaved 2 of 5 takes pairs
// of digits only; its encoder would pad an odd length, which is not what the data says.
bool CodificaBien(const QString& tipo, const QString& valor) {
    const QString t = tipo.isEmpty() ? kTipoCodBarrasPorDefecto : tipo;
    // With the default type, "12345" is refused for its five digits, while "123456" goes on to the
    // encoder.
    if (t == kTipoCodBarrasPorDefecto && (valor.size() % 2 != 0 || !EsDigitos(valor)))
        return false;
    return CodificarCodBarras(t, valor) != nullptr;
}

// One page of a document: the rows from Desde on.
TReporte ArmarPagina(const std::vector<TElemento>& elementos, const TOpcionesReporte& op,
                     TLectorDocumento& lector, const TOpcionesDatos& od, int desde,
                     TMedidorTexto* medidor) {
    // Without a measurer only the warnings are wanted: no font is touched.
    auto tamano = [medidor](const QString& texto, const TFuente& fuente) {
        return medidor ? medidor->Tamano(texto, fuente) : QSize();
    };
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
            o.Rect = QRect(QPoint(e.Izquierda, e.Arriba), tamano(e.Texto, e.Fuente));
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
                           tamano(muestra, e.Fuente));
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
                lector.Aviso(
                    (QStringLiteral("%1: el valor %2") + kNoSeCodifica + QStringLiteral("%3"))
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

TValorTexto TextoDeValor(const QJsonValue& valor, const TVariableFormulario& v, QString& texto) {
    bool numero = false;
    // On NoEsTexto the caller's texto is left as it was.
    if (!TextoEntero(valor, v.TipoDato == tdImporte, texto, numero))
        return TValorTexto::NoEsTexto;
    if (texto.size() <= v.LargoFVar)
        return TValorTexto::Bien;
    // A text may lose its end; a figure that lost digits would print another amount.
    if (!numero) {
        texto.truncate(v.LargoFVar);
        return TValorTexto::Bien;
    }
    // An amount of 1234.5 in a field of width 6 is written "1234.50", seven characters, and so
    // becomes "######".
    texto = QString(v.LargoFVar, u'#');
    return TValorTexto::NoCabe;
}

namespace {

std::vector<TReporte> Armar(const std::vector<TElemento>& elementos, const TPagina& pagina,
                            const TOpcionesReporte& op, const QJsonObject& datos,
                            const TOpcionesDatos& od, QStringList& avisos, TMedidorTexto* medidor) {
    TLectorDocumento lector(datos, avisos);
    const int filas = std::max(0, op.CantRenglones);
    const int renglones = lector.Renglones();
    int paginas = 1;
    if (TieneCamposRenglon(elementos) && renglones > filas) {
        if (pagina.MultiPagina && filas > 0) {
            paginas = (renglones + filas - 1) / filas;
        } else {
            const int fuera = renglones - filas;
            avisos.append((kNoSeImprimen + QStringLiteral("%1 de los %2 renglones: la plantilla "
                                                          "tiene %3 y no es \"Multi página\""))
                              .arg(fuera)
                              .arg(renglones)
                              .arg(filas));
        }
    }
    std::vector<TReporte> reportes;
    reportes.reserve(std::size_t(paginas));
    for (int p = 0; p < paginas; ++p)
        reportes.push_back(ArmarPagina(elementos, op, lector, od, p * filas, medidor));
    return reportes;
}

} // namespace

std::vector<TReporte> ArmarReportesConDatos(const std::vector<TElemento>& elementos,
                                            const TPagina& pagina, const TOpcionesReporte& op,
                                            const QJsonObject& datos, const TOpcionesDatos& od,
                                            QStringList& avisos) {
    // One measurer serves all the pages of the call.
    TMedidorTexto medidor;
    return Armar(elementos, pagina, op, datos, od, avisos, &medidor);
}

QStringList AvisosDeDatos(const std::vector<TElemento>& elementos, const TPagina& pagina,
                          const TOpcionesReporte& op, const QJsonObject& datos,
                          const TOpcionesDatos& od) {
    QStringList avisos;
    Armar(elementos, pagina, op, datos, od, avisos, nullptr);
    return avisos;
}

bool AvisoCambiaLoImpreso(const QString& aviso) {
    for (const QString* frase : {&kNoCabe, &kNoSeImprimen, &kNoEsTexto, &kNoSeCodifica})
        if (aviso.contains(*frase))
            return true;
    return false;
}

TDocumentoReporte ArmarDocumentoConDatos(const std::vector<TElemento>& elementos,
                                         const TPagina& pagina, const TOpcionesReporte& op,
                                         const QJsonObject& datos, const TOpcionesDatos& od,
                                         QStringList& avisos) {
    TDocumentoReporte documento;
    // Each page is cut into sheets by itself, so rows carried over begin on a new sheet even when
    // the page before left room. The vector lives until the loop ends, which lets its reports be
    // moved from.
    for (TReporte& r : ArmarReportesConDatos(elementos, pagina, op, datos, od, avisos))
        AgregarHojas(documento, ArmarDocumento(pagina, std::move(r)));
    return documento;
}

QString AvisoDeDocumento(int documento, bool lote, const QString& aviso) {
    if (!lote)
        return aviso;
    return QStringLiteral("documento %1: ").arg(documento) + aviso;
}
