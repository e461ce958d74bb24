/*
 * Converts templates to form records and back, and checks what survives the trip.
 * FormularioDePlantilla fills a TDatosFormulario with one array per kind of element and returns
 * whether everything fitted; PlantillaDeFormulario reads such a record into a TPlantilla. Some
 * tests start from a template and compare it after both steps, others fill a record by hand to
 * reach values that a template would not produce. Everything happens in memory, and no file is
 * opened.
 */
#include "report/ElementosFormulario.h"

#include <QTest>
#include <memory>

namespace {

// Position and size are given vertical first: top, left, height, width. Barcodes are centred
// because whole elements are compared after opening, so the alignment set here must be the one
// that comes back.
TElemento Texto(TTipoElemento tipo, int slot, const QString& texto, int arriba, int izquierda,
                int alto, int ancho) {
    TElemento e;
    e.Tipo = tipo;
    e.Slot = slot;
    e.Texto = texto;
    e.Arriba = arriba;
    e.Izquierda = izquierda;
    e.Alto = alto;
    e.Ancho = ancho;
    e.Fuente = TFuente{QStringLiteral("Courier New"), 11, clRed, fsNegrita | fsSubrayado, 0};
    e.Alineacion = tipo == TTipoElemento::CodBarras ? Qt::AlignHCenter : Qt::AlignLeft;
    return e;
}

TElemento Figura(TTipoElemento tipo, int slot, int arriba, int grosor, std::uint8_t estilo,
                 TColor relleno) {
    TElemento e;
    e.Tipo = tipo;
    e.Slot = slot;
    e.Arriba = arriba;
    e.Izquierda = 7;
    e.Alto = 50;
    e.Ancho = 313;
    e.GrosorPluma = grosor;
    e.EstiloPluma = estilo;
    e.ColorRelleno = relleno;
    return e;
}

} // namespace

class TstElementosFormulario : public QObject {
    Q_OBJECT

private slots:
    // Saving and opening again gives back every element value and the page setup, with the
    // elements renumbered from 1 per kind in their order.
    void guardarYAbrirDevuelveLoMismo() {
        TPlantilla p;
        p.Pagina = PaginaDePapel(69, 1, 150, 100);
        p.Pagina.CantRenglones = 12;
        p.Pagina.LargoMaxDesc = 40;
        p.Pagina.MultiPagina = true;
        // The slots have gaps and differ from the positions on purpose of the check: labels 2 and
        // 5 must come back as 1 and 2, and the only box, the image and the barcode each as 1.
        p.Elementos = {
            Texto(TTipoElemento::Etiqueta, 2, QStringLiteral("NombreEmisor"), 10, 20, 13, 80),
            Texto(TTipoElemento::Etiqueta, 5, QStringLiteral("Señor: ¿año?"), -3, 0, 14, 90),
            Figura(TTipoElemento::Cuadro, 3, 100, 2, psDashDot, clYellow),
            Figura(TTipoElemento::Imagen, 1, 200, 1, psDash, clWhite),
            Texto(TTipoElemento::CodBarras, 4, QStringLiteral("CodBarrasAFIP"), 400, 30, 35, 308),
        };
        auto datos = std::make_unique<TDatosFormulario>();
        QVERIFY(FormularioDePlantilla(p, *datos));
        QCOMPARE(datos->Version.Texto(), QStringLiteral("V21"));
        // At 96 pixels per inch, 150 / 25.4 * 96 = 566.9, rounded to 567, and 100 mm gives 378 in
        // the same way.
        QCOMPARE(datos->AnchoPagina, 567); // 150 mm
        QCOMPARE(datos->AltoPagina, 378);
        // The stored name carries the slot from the template, 3, although the box goes into the
        // first place of the array.
        QCOMPARE(datos->Cuadros[0].Texto.Texto(), QStringLiteral("Shp_3"));
        QCOMPARE(datos->Imagenes[0].Texto.Texto(), QStringLiteral("ShpImg_1"));
        QCOMPARE(datos->Etiquetas[1].Texto.Texto(), QStringLiteral("Señor: ¿año?"));
        QVERIFY(!datos->Etiquetas[2].EnUso());

        const TPlantilla abierta = PlantillaDeFormulario(*datos);
        QCOMPARE(abierta.Pagina, p.Pagina);
        QCOMPARE(abierta.Elementos.size(), p.Elementos.size());
        const int numeros[] = {1, 2, 1, 1, 1};
        for (std::size_t i = 0; i < p.Elementos.size(); ++i) {
            TElemento esperado = p.Elementos[i];
            esperado.Slot = numeros[i];
            if (esperado.Tipo == TTipoElemento::Imagen)
                esperado.ColorRelleno = clWhite; // images store no fill
            QCOMPARE(abierta.Elementos[i], esperado);
        }
    }

    // The page of a record: a table paper takes its own size whatever pixels were stored,
    // other codes keep the stored size; out-of-range settings come back within their fields.
    void paginaDeRegistro() {
        auto datos = std::make_unique<TDatosFormulario>();
        datos->TamanoPapel = 9; // A4
        datos->Orientacion = 1;
        datos->AnchoPagina = 10;
        datos->AltoPagina = 10;
        datos->CantRenglones = 0;
        datos->LargoMaxDesc = 200;
        // The stored 10 by 10 pixels are ignored and A4 comes back lying on its side, 297 wide.
        // The row count rises from 0 to 1 and the description length falls from 200 to 120.
        TPlantilla p = PlantillaDeFormulario(*datos);
        QCOMPARE(p.Pagina.AnchoMm, 297.0);
        QCOMPARE(p.Pagina.LargoMm, 210.0);
        QCOMPARE(p.Pagina.CantRenglones, 1);
        QCOMPARE(p.Pagina.LargoMaxDesc, 120);

        datos->TamanoPapel = 69;
        datos->AnchoPagina = 567;
        datos->AltoPagina = 378;
        datos->CantRenglones = 99;
        p = PlantillaDeFormulario(*datos);
        // 567 pixels are 150.02 mm, so the size must be rounded to whole millimetres for this to
        // hold.
        QCOMPARE(p.Pagina.AnchoMm, 150.0);
        QCOMPARE(p.Pagina.LargoMm, 100.0);
        QCOMPARE(p.Pagina.CantRenglones, 64);
    }

    // The notice of a label made elsewhere is read, only for labels, and never written back.
    void avisoAlAbrirSeLeeYNoSeEscribe() {
        auto datos = std::make_unique<TDatosFormulario>();
        TDatosEtiqueta e;
        e.Texto.AsignarTexto(QStringLiteral("Atención"));
        e.AvisoAlAbrir = 1;
        datos->Etiquetas[0] = e;
        datos->CodigosBarras[0] = e;
        const TPlantilla p = PlantillaDeFormulario(*datos);
        QCOMPARE(p.Elementos.size(), std::size_t(2));
        QVERIFY(p.Elementos[0].AvisoAlAbrir);
        QVERIFY(!p.Elementos[1].AvisoAlAbrir);
        // The same record is written over while its label still has the notice set, so the 0 below
        // proves that the writer clears it and does not merely leave it alone.
        FormularioDePlantilla(p, *datos);
        QCOMPARE(datos->Etiquetas[0].AvisoAlAbrir, 0);
    }

    // More boxes than the file holds: the first 255 are written, the result says so.
    void areaLlena() {
        TPlantilla p;
        // Each box has its number as its top, so the last stored position shows which box landed
        // there: number 255, with number 256 left out.
        for (int i = 1; i <= CantidadCuadros + 1; ++i)
            p.Elementos.push_back(Figura(TTipoElemento::Cuadro, i, i, 1, psSolid, clWhite));
        auto datos = std::make_unique<TDatosFormulario>();
        QVERIFY(!FormularioDePlantilla(p, *datos));
        QCOMPARE(datos->Cuadros[CantidadCuadros - 1].PosVertical, CantidadCuadros);
    }
};

QTEST_APPLESS_MAIN(TstElementosFormulario)
#include "tst_ElementosFormulario.moc"
