/*
 * Encodes barcodes with zint and paints them as plain rectangles. CodificarCodBarras finds the row
 * of kTipos for a name and looks in a cache shared by all threads; on a miss Codificar has zint
 * encode the data and copies the bars out. The result is a shared, constant symbol in zint's own
 * units, or null when the data gives none. PintarSimbolo takes such a symbol later and stretches
 * it to the area of the element.
 */
#include "report/CodBarras.h"

#include "report/PintorReporte.h"

#include <QCache>
#include <QPainter>
#include <QRect>
#include <mutex>
#include <zint.h>

namespace {

// What the symbols kept for drawing again may take.
constexpr qsizetype kBytesCodBarrasGuardados = 512 * 1024;

struct TTipoZint {
    const char* Nombre;
    int Simbologia; // 0: zint has none
    int MinDigitos; // 0: zint decides
    // Read only when MinDigitos is above 0. Both bounds are inclusive: Ean8 takes 1 to 7 bytes,
    // and 8 bytes give a null symbol.
    int MaxDigitos;
};

// Types whose symbol depends on the data length in zint (EAN-8 or EAN-13 from the same
// symbology) carry the lengths that give the named symbol.
constexpr TTipoZint kTipos[] = {
    {"Ean8", BARCODE_EANX, 1, 7},
    {"Ean13", BARCODE_EANX, 8, 12},
    {"Codabar", BARCODE_CODABAR, 0, 0},
    {"Code39Standard", BARCODE_CODE39, 0, 0},
    {"Code39Full", BARCODE_EXCODE39, 0, 0},
    {"Code93Standard", BARCODE_CODE93, 0, 0},
    {"Code93Full", BARCODE_CODE93, 0, 0},
    {"Code128", BARCODE_CODE128, 0, 0},
    {"ABCCodabar", BARCODE_CODABAR, 0, 0},
    {"25Datalogic", BARCODE_C25LOGIC, 0, 0},
    {"25Interleaved", BARCODE_C25INTER, 0, 0},
    {"25Matrix", BARCODE_C25STANDARD, 0, 0},
    {"25Industrial", BARCODE_C25IND, 0, 0},
    {"25IATA", BARCODE_C25IATA, 0, 0},
    {"25Invert", 0, 0, 0},
    {"ITF", BARCODE_ITF14, 0, 0},
    {"ISBN", BARCODE_ISBNX, 0, 0},
    {"ISSN", BARCODE_EANX, 8, 12},
    {"ISMN", BARCODE_EANX, 8, 12},
    {"UPCA", BARCODE_UPCA, 0, 0},
    {"UPCE0", BARCODE_UPCE, 0, 0},
    {"UPCE1", BARCODE_UPCE, 0, 0},
    {"UPCShipping", BARCODE_ITF14, 0, 0},
    {"JAN8", BARCODE_EANX, 1, 7},
    {"JAN13", BARCODE_EANX, 8, 12},
    {"MSIPlessey", BARCODE_MSI_PLESSEY, 0, 0},
    {"PostNet", BARCODE_POSTNET, 0, 0},
    {"OPC", 0, 0, 0},
    {"Ean128", BARCODE_GS1_128, 0, 0},
    {"25Coop", 0, 0, 0},
    {"Code11", BARCODE_CODE11, 0, 0},
    {"PZN", BARCODE_PZN, 0, 0},
    {"PDF417", BARCODE_PDF417, 0, 0},
};

const TTipoZint* BuscarTipo(const QString& nombre) {
    for (const TTipoZint& t : kTipos)
        if (nombre == QLatin1String(t.Nombre))
            return &t;
    return nullptr;
}

std::shared_ptr<const TSimboloCodBarras> Codificar(const TTipoZint& tipo, const QByteArray& datos) {
    if (tipo.Simbologia == 0 || datos.isEmpty())
        return nullptr;
    if (tipo.MinDigitos > 0 && (datos.size() < tipo.MinDigitos || datos.size() > tipo.MaxDigitos))
        return nullptr;
    // The vector read below belongs to this symbol and goes with it on return, so the bars and the
    // text have to be copied out.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    if (!s)
        return nullptr;
    s->symbology = tipo.Simbologia;
    s->show_hrt = 1;
    s->input_mode = DATA_MODE;
    const int r = ZBarcode_Encode(
        s.get(), reinterpret_cast<const unsigned char*>(datos.constData()), int(datos.size()));
    // zint's warnings have codes below ZINT_ERROR, so a symbol encoded with a warning is still
    // used.
    if (r >= ZINT_ERROR)
        return nullptr;
    // The digits are drawn by us in the element's font: the vector only gives the bars.
    s->show_hrt = 0;
    if (ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector)
        return nullptr;
    auto simbolo = std::make_shared<TSimboloCodBarras>();
    simbolo->Ancho = s->vector->width;
    simbolo->Alto = s->vector->height;
    for (const zint_vector_rect* b = s->vector->rectangles; b; b = b->next) {
        // Colour -1 is the foreground; other colours are only used by symbologies we do not
        // offer.
        if (b->colour == -1 || b->colour == 7)
            simbolo->Barras.emplace_back(b->x, b->y, b->width, b->height);
    }
    simbolo->Texto = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
    // PintarSimbolo divides by Ancho and Alto, so a symbol that leaves here has both above zero.
    if (simbolo->Barras.empty() || simbolo->Ancho <= 0 || simbolo->Alto <= 0)
        return nullptr;
    return simbolo;
}

} // namespace

const QStringList& TiposCodBarras() {
    static const QStringList tipos = [] {
        QStringList l;
        for (const TTipoZint& t : kTipos)
            l.append(QLatin1String(t.Nombre));
        return l;
    }();
    return tipos;
}

std::shared_ptr<const TSimboloCodBarras> CodificarCodBarras(const QString& tipo,
                                                            const QString& datos) {
    const TTipoZint* t = BuscarTipo(tipo);
    // The default name must be a row of kTipos: the pointer is used below without another check.
    if (!t)
        t = BuscarTipo(kTipoCodBarrasPorDefecto);
    using TGuardado = std::shared_ptr<const TSimboloCodBarras>;
    static std::mutex cerrojo;
    // The symbols used last, by the bytes they take: the rows of a barcode and a document
    // checked and then drawn find theirs here, while a batch whose every document has its own
    // value does not hold one symbol per document.
    static QCache<QString, TGuardado> guardados(kBytesCodBarrasGuardados);
    // The key takes the name of the row found, not the one asked for, so unknown types share the
    // entries of the default type. No name in kTipos holds a line break, so name and data cannot
    // run together.
    const QString clave = QLatin1String(t->Nombre) + u'\n' + datos;
    // Even a lookup changes QCache's order of use, so reading needs the lock too. It is held while
    // encoding, so two threads asking for the same new value encode it once.
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    if (const TGuardado* guardado = guardados.object(clave))
        return *guardado;
    auto simbolo = Codificar(*t, datos.toLatin1());
    const qsizetype bytes =
        qsizetype(sizeof(TSimboloCodBarras)) + clave.size() * 2 +
        (simbolo ? qsizetype(simbolo->Barras.size() * sizeof(QRectF)) + simbolo->Texto.size() * 2
                 : 0);
    // A null symbol is kept as well, so data that cannot be encoded is not tried again while its
    // entry lasts. The cache owns the new pointer and may drop it at once; the caller's shared_ptr
    // keeps the symbol alive.
    guardados.insert(clave, new TGuardado(simbolo), bytes);
    return simbolo;
}

void PintarSimbolo(QPainter& p, const QRect& area, const TSimboloCodBarras& simbolo,
                   bool muestraValor, const TFuente& fuente) {
    if (area.isEmpty())
        return;
    double altoBarras = area.height();
    qreal altoTexto = 0;
    if (muestraValor && !simbolo.Texto.isEmpty()) {
        altoTexto = TamanoTexto(simbolo.Texto, fuente).height();
        // The text takes its height from the bottom of the area: 60 high with a text of 14 leaves
        // 46 for the bars. When the text is taller than the area, the bars get no height and the
        // text is still drawn.
        altoBarras = std::max(0.0, area.height() - altoTexto);
    }
    const double sx = area.width() / simbolo.Ancho;
    const double sy = altoBarras / simbolo.Alto;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Smoothing would turn the edges of the bars grey where they fall between pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& b : simbolo.Barras)
        p.drawRect(QRectF(area.left() + b.x() * sx, area.top() + b.y() * sy, b.width() * sx,
                          b.height() * sy));
    if (altoTexto > 0) {
        p.setFont(FuenteParaDispositivo(fuente, p.device()));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), area.top() + altoBarras, area.width(), altoTexto),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, simbolo.Texto);
    }
    p.restore();
}

QString VersionZint() {
    const int v = ZBarcode_Version();
    // Two decimal digits for each of the last two parts: 12345 reads as 1.23.45.
    return QStringLiteral("%1.%2.%3").arg(v / 10000).arg(v / 100 % 100).arg(v % 100);
}
