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

void CrearMenuEjemplos(TFrmPrincipal& f, QMenu* archivo, QAction* antesDe) {
    f.NuevoDesdeEjemplo1 = new QMenu(QStringLiteral("Nuevo desde e&jemplo"), archivo);
    f.NuevoDesdeEjemplo1->setObjectName(QStringLiteral("NuevoDesdeEjemplo1"));
    archivo->insertMenu(antesDe, f.NuevoDesdeEjemplo1);
    const QString carpeta = TFrmPrincipal::CarpetaEjemplos();
    QStringList archivos = carpeta.isEmpty() ? QStringList{}
                                             : QDir(carpeta).entryList({QStringLiteral("*.frm")},
                                                                       QDir::Files, QDir::Name);
    QList<std::pair<QString, QString>> entradas;
    for (const auto& [base, titulo] : kEjemplos) {
        const QString nombre = QLatin1String(base) + QStringLiteral(".frm");
        if (archivos.removeOne(nombre))
            entradas.append({nombre, QString::fromUtf8(titulo)});
    }
    for (const QString& nombre : archivos)
        entradas.append({nombre, QFileInfo(nombre).completeBaseName()});
    for (const auto& [nombre, titulo] : entradas) {
        QAction* a = f.NuevoDesdeEjemplo1->addAction(titulo);
        a->setObjectName(QStringLiteral("Ejemplo_") + QFileInfo(nombre).completeBaseName());
        const QString ruta = QDir(carpeta).filePath(nombre);
        QObject::connect(a, &QAction::triggered, &f,
                         Protegido(&f, [&f, ruta] { f.NuevoDesdeEjemplo(ruta); }));
    }
    f.NuevoDesdeEjemplo1->setEnabled(!entradas.isEmpty());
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
