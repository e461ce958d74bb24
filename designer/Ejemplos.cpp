// "Archivo > Nuevo desde ejemplo": the example templates that come with the program, each
// opened as an untitled copy so that saving asks for a name and the example stays as it is.
#include "designer/TFrmPrincipal.h"

#include "designer/MenusPrincipal.h"

#include "designer/FondoPagina.h"
#include "forms_lib/ArchivoFormulario.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <memory>

namespace {

// The names the menu shows, in its order; other templates of the folder follow by name.
const std::pair<const char*, const char*> kEjemplos[] = {
    {"factura", "Factura A4 con renglones"},
    {"remito", "Remito"},
    {"recibo", "Recibo"},
    {"recibo-sueldo", "Recibo de sueldo"},
    {"cheque", "Cheque propio"},
    {"etiquetas", "Etiquetas de artículos (3 x 8)"},
};

} // namespace

QString TFrmPrincipal::CarpetaEjemplos() {
    // Installed under share/velmo beside bin/; on Windows beside the program; in a build tree
    // beside bin/.
    const QDir programa(QCoreApplication::applicationDirPath());
    for (const QString& relativa : {QStringLiteral("../share/velmo/ejemplos"),
                                    QStringLiteral("ejemplos"), QStringLiteral("../ejemplos")}) {
        const QString carpeta = programa.absoluteFilePath(relativa);
        if (QFileInfo(carpeta).isDir())
            return QDir::cleanPath(carpeta);
    }
    return {};
}

namespace {

// One entry per example in the folder: the known ones first, in their order and with their
// titles, then any other template there by its name. With none, one disabled entry says so.
void LlenarMenuEjemplos(TFrmPrincipal& f, QMenu* menu, const QString& carpeta) {
    QStringList archivos =
        QDir(carpeta).entryList({QStringLiteral("*.frm")}, QDir::Files, QDir::Name);
    QList<std::pair<QString, QString>> entradas;
    for (const auto& [base, titulo] : kEjemplos) {
        const QString nombre = QLatin1String(base) + QStringLiteral(".frm");
        if (archivos.removeOne(nombre))
            entradas.append({nombre, QString::fromUtf8(titulo)});
    }
    for (const QString& nombre : archivos)
        entradas.append({nombre, QFileInfo(nombre).completeBaseName()});
    for (const auto& [nombre, titulo] : entradas) {
        QAction* a = menu->addAction(titulo);
        a->setObjectName(QStringLiteral("Ejemplo_") + QFileInfo(nombre).completeBaseName());
        const QString ruta = QDir(carpeta).filePath(nombre);
        QObject::connect(a, &QAction::triggered, &f,
                         Protegido(&f, [&f, ruta] { f.NuevoDesdeEjemplo(ruta); }));
    }
    if (entradas.isEmpty())
        menu->addAction(QStringLiteral("(no hay ejemplos)"))->setEnabled(false);
}

} // namespace

void CrearMenuEjemplos(TFrmPrincipal& f, QMenu* archivo, QAction* antesDe) {
    f.NuevoDesdeEjemplo1 = new QMenu(QStringLiteral("Nuevo desde e&jemplo"), archivo);
    f.NuevoDesdeEjemplo1->setObjectName(QStringLiteral("NuevoDesdeEjemplo1"));
    archivo->insertMenu(antesDe, f.NuevoDesdeEjemplo1);
    const QString carpeta = TFrmPrincipal::CarpetaEjemplos();
    f.NuevoDesdeEjemplo1->setEnabled(!carpeta.isEmpty());
    // The entries are read from the folder when the submenu first opens, not at start-up.
    QObject::connect(f.NuevoDesdeEjemplo1, &QMenu::aboutToShow, &f, Protegido(&f, [&f, carpeta] {
                         QMenu* menu = f.NuevoDesdeEjemplo1;
                         if (!menu->isEmpty())
                             return;
                         LlenarMenuEjemplos(f, menu, carpeta);
                     }));
}

bool TFrmPrincipal::NuevoDesdeEjemplo(const QString& ejemplo) {
    // Replacing a modified document asks first, as opening does.
    if (!ResolverCambios())
        return false;
    auto datos = std::make_unique<TDatosFormulario>();
    const TLecturaArchivo lectura = LeerArchivoFormulario(ejemplo, *datos);
    if (!lectura.Leido) {
        MostrarMensaje(lectura.Mensaje, false);
        return false;
    }
    Fondo->Olvidar();
    // A copy not saved anywhere yet: "Guardar" asks for a name, closing asks to save it.
    RecuperarDocumento(*datos, kSinNombre);
    DatosPreview.SetEjemplo(ejemplo);
    return true;
}
