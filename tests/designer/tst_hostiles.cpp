// Templates no designer writes but a file may hold, through the designer: each opens without
// a crash, a hang or runaway memory, draws with clamped values, shows the file's values in
// the panel, and saved again with "Guardar como" without a change gives the same values, as
// "velmo-frm dump" prints them.
#include "cli/Comandos.h"
#include "report/DocumentoReporte.h"
#include "report/Fuente.h"
#include "report/PaginaReporte.h"
#include "report/VentanaPreview.h"
#include "tests/designer/VentanaPrueba.h"
#include "tests/support/MemoriaResidente.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <memory>

namespace {

using Ajuste = std::function<void(TDatosFormulario&)>;

// A small template of every kind on an A4 page: two labels (a catalog field and a fixed
// text), two boxes, an image and two barcodes.
std::unique_ptr<TDatosFormulario> Base(int etiquetas = 2, int cuadros = 2, int imagenes = 1,
                                       int codigos = 2) {
    auto d = std::make_unique<TDatosFormulario>();
    TLlenadoFormulario llenado(*d);
    d->TamanoPapel = 9;
    d->AnchoPagina = 794;
    d->AltoPagina = 1123;
    d->CantRenglones = 10;
    d->LargoMaxDesc = 120;
    for (int i = 0; i < etiquetas + codigos; ++i) {
        TDatosEtiqueta e;
        e.Texto.AsignarTexto(i % 2 ? QStringLiteral("Texto fijo %1").arg(i)
                                   : QStringLiteral("NombreEmisor"));
        e.PosVertical = 10 + 20 * (i % 100);
        e.PosHorizontal = 30 + i % 7;
        e.Alto = 35;
        e.Ancho = 120;
        e.FuenteNombre.AsignarTexto(QStringLiteral("Arial"));
        e.FuenteTamano = 8;
        e.FuenteCharset = 1;
        if (i < etiquetas)
            llenado.AgregarEtiqueta(e);
        else
            llenado.AgregarCodigoBarras(e);
    }
    for (int i = 0; i < cuadros; ++i) {
        TDatosCuadro c;
        c.Texto.AsignarTexto(QStringLiteral("Shp_%1").arg(i + 1));
        c.PosVertical = 200 + i;
        c.PosHorizontal = 40 + i;
        c.Alto = 50;
        c.Ancho = 300;
        c.GrosorTrazo = 1;
        c.ColorFondo = clWhite;
        llenado.AgregarCuadro(c);
    }
    for (int i = 0; i < imagenes; ++i) {
        TDatosImagen m;
        m.Texto.AsignarTexto(QStringLiteral("ShpImg_%1").arg(i + 1));
        m.PosVertical = 400 + i;
        m.PosHorizontal = 40;
        m.Alto = 80;
        m.Ancho = 80;
        llenado.AgregarImagen(m);
    }
    return d;
}

template <typename F> void TextosYCodigos(TDatosFormulario& d, F&& f) {
    for (TDatosEtiqueta& e : d.Etiquetas)
        if (e.EnUso())
            f(e);
    for (TDatosEtiqueta& e : d.CodigosBarras)
        if (e.EnUso())
            f(e);
}

// Every entry in use, whatever its kind: its position and size.
template <typename F> void Geometrias(TDatosFormulario& d, F&& f) {
    auto todas = [&f](auto& area) {
        for (auto& e : area)
            if (e.EnUso())
                f(e.PosVertical, e.PosHorizontal, e.Alto, e.Ancho);
    };
    todas(d.Etiquetas);
    todas(d.Cuadros);
    todas(d.Imagenes);
    todas(d.CodigosBarras);
}

QByteArray Bytes100(std::initializer_list<int> bytes) {
    QByteArray r;
    while (r.size() < 100)
        for (int b : bytes)
            if (r.size() < 100)
                r += char(b);
    return r;
}

// What "velmo-frm dump" prints of a file.
QJsonObject Volcado(const QString& archivo) {
    QBuffer salida;
    QBuffer errores;
    salida.open(QIODevice::WriteOnly);
    errores.open(QIODevice::WriteOnly);
    if (EjecutarVelmoFrm({QStringLiteral("dump"), archivo}, salida, errores) != SalidaOk) {
        qWarning() << errores.data();
        return {};
    }
    return QJsonDocument::fromJson(salida.data()).object();
}

// Labels size themselves to their text and font: the one thing a save recomputes.
QJsonObject SinTamanoDeEtiquetas(QJsonObject o) {
    QJsonArray etiquetas = o.value(QStringLiteral("Etiquetas")).toArray();
    for (qsizetype i = 0; i < etiquetas.size(); ++i) {
        QJsonObject e = etiquetas[i].toObject();
        e.remove(QStringLiteral("Alto"));
        e.remove(QStringLiteral("Ancho"));
        etiquetas[i] = e;
    }
    o[QStringLiteral("Etiquetas")] = etiquetas;
    return o;
}

// How much memory one hostile template may take to open and draw. Far above the few tens of
// MiB a full template needs, far below what a size drawn as given would ask for.
constexpr long kMemoriaMaximaKiB = 256 * 1024;

} // namespace

Q_DECLARE_METATYPE(Ajuste)

class TestHostiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void abreDibujaYGuardaIgual_data() {
        QTest::addColumn<bool>("lleno");
        QTest::addColumn<Ajuste>("ajuste");
        auto fila = [](const char* nombre, Ajuste a, bool lleno = false) {
            QTest::newRow(nombre) << lleno << a;
        };
        fila("fuente de tamaño 0", [](TDatosFormulario& d) {
            TextosYCodigos(d, [](TDatosEtiqueta& e) { e.FuenteTamano = 0; });
        });
        fila("fuente de tamaño 2^31-1", [](TDatosFormulario& d) {
            TextosYCodigos(d, [](TDatosEtiqueta& e) { e.FuenteTamano = INT_MAX; });
        });
        fila("fuente de tamaño -2^31", [](TDatosFormulario& d) {
            TextosYCodigos(d, [](TDatosEtiqueta& e) { e.FuenteTamano = INT_MIN; });
        });
        fila("posiciones 2^31-1", [](TDatosFormulario& d) {
            Geometrias(d, [](std::int32_t& v, std::int32_t& h, std::int32_t&, std::int32_t&) {
                v = h = INT_MAX;
            });
        });
        fila("posiciones -2^31", [](TDatosFormulario& d) {
            Geometrias(d, [](std::int32_t& v, std::int32_t& h, std::int32_t&, std::int32_t&) {
                v = h = INT_MIN;
            });
        });
        fila("tamaños cero", [](TDatosFormulario& d) {
            Geometrias(d, [](std::int32_t&, std::int32_t&, std::int32_t& a, std::int32_t& n) {
                a = n = 0;
            });
        });
        fila("tamaños negativos y extremos", [](TDatosFormulario& d) {
            int i = 0;
            Geometrias(d, [&i](std::int32_t&, std::int32_t&, std::int32_t& a, std::int32_t& n) {
                a = ++i % 2 ? -1 : INT_MIN;
                n = i % 2 ? INT_MIN : INT_MAX;
            });
        });
        fila("nombre de fuente desconocido de 100 caracteres", [](TDatosFormulario& d) {
            TextosYCodigos(d, [](TDatosEtiqueta& e) {
                e.FuenteNombre.AsignarTexto(
                    QStringLiteral("Fuente Que No Existe En Ninguna Parte ").repeated(3).left(100));
            });
        });
        fila("papel 200", [](TDatosFormulario& d) {
            d.TamanoPapel = 200;
            d.AnchoPagina = 500;
            d.AltoPagina = 700;
        });
        fila("renglones 0", [](TDatosFormulario& d) {
            d.CantRenglones = 0;
            d.LargoMaxDesc = 0;
        });
        fila("renglones 255", [](TDatosFormulario& d) {
            d.CantRenglones = 255;
            d.LargoMaxDesc = 255;
            d.MultiPagina = 2;
            d.Orientacion = 7;
        });
        fila("colores de sistema", [](TDatosFormulario& d) {
            int i = 0;
            TextosYCodigos(d, [&i](TDatosEtiqueta& e) {
                e.FuenteColor = std::array{0xFF000008u, 0x80000012u, 0xFF0000FFu}[i++ % 3];
            });
            d.Cuadros[0].ColorFondo = 0xFF00000Fu;
            d.Cuadros[1].ColorFondo = 0x8000000Du;
        });
        fila("textos de 100 bytes no imprimibles", [](TDatosFormulario& d) {
            int i = 0;
            TextosYCodigos(d, [&i](TDatosEtiqueta& e) {
                e.Texto.AsignarBytes(i++ % 2 ? Bytes100({1, 2, 7, 8, 9, 10, 13, 27, 31, 127})
                                             : Bytes100({0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0}));
            });
        });
        // Every entry the file holds, each label at the largest size with a face nobody has.
        fila(
            "plantilla llena, todo a la vez",
            [](TDatosFormulario& d) {
                int i = 0;
                TextosYCodigos(d, [&i](TDatosEtiqueta& e) {
                    e.FuenteTamano = INT_MAX;
                    e.FuenteColor = 0xFF000008u;
                    e.FuenteNombre.AsignarTexto(QStringLiteral("Fuente Desconocida %1").arg(i++));
                });
                for (TDatosCuadro& c : d.Cuadros) {
                    c.Alto = -5;
                    c.ColorFondo = 0x8000000Du;
                }
                d.TamanoPapel = 200;
                d.CantRenglones = 0;
            },
            true);
    }

    void abreDibujaYGuardaIgual() {
        QFETCH(bool, lleno);
        QFETCH(Ajuste, ajuste);
        auto datos =
            lleno ? Base(CantidadEtiquetas, CantidadCuadros, 8, CantidadCodigosBarras) : Base();
        ajuste(*datos);
        const QString original = Ruta("hostil.frm");
        const QString copia = Ruta("copia.frm");
        const QString copia2 = Ruta("copia2.frm");
        QVERIFY(EscribirFormulario(original, *datos, {}));

        const long antes = MemoriaResidenteKiB();
        VentanaPrueba v;
        v.guion.archivos << original;
        v.f->Abrir1Click();
        QVERIFY2(v.guion.DelTipo("Mensaje").isEmpty(), qPrintable(v.guion.Textos().join('\n')));
        QCOMPARE(v.f->AAbierto, original);

        // Drawn: the window as it shows, and the whole band.
        QVERIFY(!v.f->grab().isNull());
        QVERIFY(!v.f->TitleBand1->grab().isNull());

        // Previewed through the key, on sheets that can be painted, first and last.
        QTest::keyClick(v.f->cxTextEditFocus, Qt::Key_F9);
        VentanaPreview* vista = v.f->Preview();
        QVERIFY(vista);
        const TDocumentoReporte& documento = vista->Documento();
        QVERIFY(!documento.Hojas.empty());
        QVERIFY(!HojaComoImagen(documento, 0, 96).isNull());
        QVERIFY(!HojaComoImagen(documento, int(documento.Hojas.size()) - 1, 96).isNull());
        vista->AccionCerrar->trigger();
        VentanaPrueba::TerminarBorrados();
        QVERIFY(!v.f->Preview());
        const long despues = MemoriaResidenteKiB();
        QVERIFY2(despues - antes < kMemoriaMaximaKiB,
                 qPrintable(QStringLiteral("%1 KiB").arg(despues - antes)));

        // Every element is on the page, clamped to what a widget holds, in a size its font
        // can be drawn at.
        const auto elementos = v.f->TitleBand1->findChildren<ControlElemento*>();
        int enUso = 0;
        Geometrias(*datos, [&enUso](std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) {
            ++enUso;
        });
        QCOMPARE(elementos.size(), enUso);
        for (const ControlElemento* e : elementos) {
            QVERIFY(std::abs(e->x()) <= ControlElemento::kLimite);
            QVERIFY(std::abs(e->y()) <= ControlElemento::kLimite);
            QVERIFY(e->width() >= 0 && e->width() <= ControlElemento::kLimite);
            QVERIFY(e->height() >= 0 && e->height() <= ControlElemento::kLimite);
            if (const auto* t = qobject_cast<const ControlEtiqueta*>(e)) {
                const int puntos = FuenteQt(t->Fuente()).pointSize();
                QVERIFY(puntos >= 1 && puntos <= kTamanoMaximoDibujo);
            }
        }

        // The panel shows what the file holds, not the clamped drawing.
        ControlFigura* cuadro = v.f->AShp[1];
        QVERIFY(cuadro);
        v.f->JvLblClick(cuadro);
        QCOMPARE(v.f->SpnEditUbicacionVer->value(), datos->Cuadros[0].PosVertical);
        QCOMPARE(v.f->SpnEditUbicacionHor->value(), datos->Cuadros[0].PosHorizontal);
        QCOMPARE(v.f->SpnEditAltoCuadro->value(), datos->Cuadros[0].Alto);
        QCOMPARE(v.f->SpnEditAnchoCuadro->value(), datos->Cuadros[0].Ancho);

        // Saved again without a change: the same values.
        v.guion.archivos << copia;
        v.f->GuardarcomoClick();
        QCOMPARE(v.f->AAbierto, copia);
        const QJsonObject volcadoOriginal = Volcado(original);
        QVERIFY(!volcadoOriginal.isEmpty());
        QCOMPARE(SinTamanoDeEtiquetas(Volcado(copia)), SinTamanoDeEtiquetas(volcadoOriginal));

        // And once the labels have their own sizes, a further round changes nothing at all.
        v.guion.archivos << copia << copia2;
        v.f->Abrir1Click();
        v.f->GuardarcomoClick();
        QCOMPARE(Volcado(copia2), Volcado(copia));
    }

    // Values typed into the panel are kept as typed, however far off the page, and drawn
    // clamped.
    void panelAceptaCualquierValor() {
        VentanaPrueba v;
        v.f->NuevoClick();
        v.f->BitBtnCuadros->click();
        ControlFigura* cuadro = v.f->AShp[1];
        v.f->JvLblClick(cuadro);
        v.f->SpnEditUbicacionVer->setValue(INT_MAX);
        v.f->SpnEditAnchoCuadro->setValue(INT_MIN);
        QCOMPARE(cuadro->y(), ControlElemento::kLimite);
        QCOMPARE(cuadro->width(), 1);
        QVERIFY(!v.f->grab().isNull());
        v.guion.archivos << Ruta("panel.frm");
        v.f->GuardarcomoClick();
        const QJsonObject c =
            Volcado(Ruta("panel.frm")).value("Cuadros").toArray().at(0).toObject();
        QCOMPARE(c.value("PosVertical").toInteger(), INT_MAX);
        QCOMPARE(c.value("Ancho").toInteger(), INT_MIN);
        // Dragged, it keeps the size it could not show.
        QTest::mousePress(cuadro, Qt::LeftButton, {}, QPoint(0, 0));
        QTest::mouseMove(cuadro, QPoint(5, 0));
        QTest::mouseRelease(cuadro, Qt::LeftButton, {}, QPoint(5, 0));
        QCOMPARE(cuadro->Geometria().ancho, INT_MIN);
        QCOMPARE(cuadro->Geometria().y, cuadro->y());
    }

private:
    QString Ruta(const QString& nombre) const { return dir_.path() + u'/' + nombre; }

    QTemporaryDir dir_;
};

VELMO_GUI_TEST_MAIN(TestHostiles)
#include "tst_hostiles.moc"
