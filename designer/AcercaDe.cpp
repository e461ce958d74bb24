/*
 * Adds the help menu to the main window's menu bar; its one entry shows a message with the
 * program's version, licence and components, a text put together when the entry is chosen, not
 * when the menu is built.
 */
#include "designer/MenusPrincipal.h"
#include "designer/TFrmPrincipal.h"
#include "report/AnalisisFondo.h"
#include "report/CodBarras.h"
#include "util/Presentador.h"
#include "util/Protegido.h"

#include <QMenu>
#include <QMenuBar>

namespace {

QString TextoAcercaDe() {
    // The four values go into one arg() call, which fills %1 to %4 in argument order and never
    // expands a marker inside a value; qVersion() reports the Qt loaded at run time, not the one
    // compiled against.
    return QStringLiteral("Velmo %1\n"
                          "Diseñador de plantillas de impresión.\n"
                          "\n"
                          "Copyright © 2026 The Velmo developers.\n"
                          "Velmo es software libre bajo la licencia MIT: puede usarlo, copiarlo, "
                          "modificarlo y distribuirlo; el texto de la licencia acompaña al "
                          "programa.\n"
                          "\n"
                          "Componentes:\n"
                          "• Qt %2: LGPL-3.0\n"
                          "• zint %3: BSD-3-Clause\n"
                          "• Leptonica %4: BSD-2-Clause\n"
                          "• La fuente de códigos de barras de Velmo: SIL Open Font License 1.1")
        .arg(QStringLiteral(VELMO_VERSION), QString::fromLatin1(qVersion()), VersionZint(),
             VersionLeptonica());
}

} // namespace

void CrearMenuAyuda(TFrmPrincipal& f, QMenuBar* barra) {
    // The bar owns the menu and the menu owns its action, so nothing is freed here.
    QMenu* ayuda = barra->addMenu(QStringLiteral("A&yuda"));
    ayuda->setObjectName(QStringLiteral("Ayuda1"));
    QAction* acercaDe = ayuda->addAction(QStringLiteral("Acerca de Velmo…"));
    acercaDe->setObjectName(QStringLiteral("AcercaDe1"));
    // With the window as context, the connection ends when it is destroyed.
    QObject::connect(acercaDe, &QAction::triggered, &f, Protegido(&f, [] {
                         PresentadorActual().Mensaje(Presentador::Icono::Ninguno,
                                                     QStringLiteral("Acerca de Velmo"),
                                                     TextoAcercaDe());
                     }));
}
