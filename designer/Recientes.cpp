// The "Recientes" submenu of "Archivo" and the list behind it.
#include "designer/Recientes.h"

#include "designer/TFrmPrincipal.h"

#include "designer/MenusPrincipal.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QSettings>

namespace {

const QString kClaveRecientes = QStringLiteral("Recientes/Archivos");

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kMayusculas = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kMayusculas = Qt::CaseSensitive;
#endif

// Makes paths comparable by text alone, without needing the file to exist. Links are not resolved,
// so one file reached by two routes counts as two.
QString Normalizado(const QString& archivo) {
    return archivo.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(archivo).absoluteFilePath());
}

bool MismoArchivo(const QString& a, const QString& b) {
    return Normalizado(a).compare(Normalizado(b), kMayusculas) == 0;
}

} // namespace

QStringList AgregarReciente(QStringList lista, const QString& archivo) {
    const QString nuevo = Normalizado(archivo);
    if (nuevo.isEmpty())
        return lista;
    // Removing before adding moves a repeat instead of doubling it: B added to A, B, C gives B, A,
    // C. Cutting comes last, so a repeat in a full list pushes nothing out.
    lista = QuitarReciente(std::move(lista), nuevo);
    lista.prepend(nuevo);
    while (lista.size() > kMaxRecientes)
        lista.removeLast();
    return lista;
}

QStringList QuitarReciente(QStringList lista, const QString& archivo) {
    lista.removeIf([&archivo](const QString& a) { return MismoArchivo(a, archivo); });
    return lista;
}

QStringList LeerRecientes(QSettings& ajustes) {
    const QStringList guardada = ajustes.value(kClaveRecientes).toStringList();
    // Oldest first, so each AgregarReciente puts the newer one ahead.
    QStringList lista;
    // Stored A, B, A is added as A, B, A from the back and ends as A, B. With ten stored, the last
    // two fall off the end. Blanks are skipped by AgregarReciente.
    for (auto i = guardada.crbegin(); i != guardada.crend(); ++i)
        lista = AgregarReciente(std::move(lista), *i);
    return lista;
}

void GuardarRecientes(QSettings& ajustes, const QStringList& lista) {
    ajustes.setValue(kClaveRecientes, lista);
}

void CrearMenuRecientes(TFrmPrincipal& f, QMenu* archivo, QAction* antesDe) {
    f.Recientes = new QMenu(QStringLiteral("R&ecientes"), archivo);
    f.Recientes->setObjectName(QStringLiteral("Recientes"));
    f.Recientes->setToolTipsVisible(true);
    archivo->insertMenu(antesDe, f.Recientes);
    // A fixed set of entries, shown as the list needs them: an entry is never destroyed
    // while its own click is being handled.
    for (int i = 1; i <= kMaxRecientes; ++i) {
        auto* entrada = new QAction(f.Recientes);
        entrada->setObjectName(QStringLiteral("Reciente%1").arg(i));
        // The path is read from the entry at the click, so one connection serves whichever file
        // the entry shows by then.
        QObject::connect(entrada, &QAction::triggered, &f, Protegido(&f, [&f, entrada] {
                             f.AbrirRecienteClick(entrada->data().toString());
                         }));
        f.Recientes->addAction(entrada);
    }
    // Another copy of the program may have changed the list meanwhile.
    QObject::connect(archivo, &QMenu::aboutToShow, &f,
                     Protegido(&f, &TFrmPrincipal::ActualizarMenuRecientes));
    f.ActualizarMenuRecientes();
}

void TFrmPrincipal::ActualizarMenuRecientes() {
    // RecordarReciente also calls this, and there may be no menu yet.
    if (!Recientes)
        return;
    const QStringList lista = LeerRecientes(*AjustesUsuario());
    // Entry i shows file i, so this menu must hold nothing but the entries made in
    // CrearMenuRecientes.
    const QList<QAction*> entradas = Recientes->actions();
    const QFontMetrics medidas(Recientes->font());
    for (int i = 0; i < entradas.size(); ++i) {
        QAction* entrada = entradas[i];
        const bool usada = i < lista.size();
        entrada->setVisible(usada);
        if (!usada) {
            // AbrirRecienteClick ignores an empty path, so a hidden entry opens nothing.
            entrada->setData(QString());
            continue;
        }
        const QString ruta = QDir::toNativeSeparators(lista[i]);
        QString visible =
            medidas.elidedText(ruta, Qt::ElideMiddle, medidas.averageCharWidth() * 60);
        // Doubled so that Qt draws an ampersand instead of taking it as a shortcut mark. It
        // follows the shortening, which could otherwise split a pair.
        visible.replace(u'&', QStringLiteral("&&"));
        // The path goes in last, so a %1 inside it is not taken for a placeholder. The digit is
        // the entry's keyboard shortcut.
        entrada->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(visible));
        entrada->setToolTip(ruta);
        entrada->setStatusTip(ruta);
        entrada->setData(lista[i]);
    }
    Recientes->menuAction()->setEnabled(!lista.isEmpty());
}

void RecordarReciente(TFrmPrincipal& f, const QString& archivo) {
    auto ajustes = AjustesUsuario();
    // The list is read again just before writing, so files added by another copy of the program
    // are kept.
    GuardarRecientes(*ajustes, AgregarReciente(LeerRecientes(*ajustes), archivo));
    f.ActualizarMenuRecientes();
}

void TFrmPrincipal::AbrirRecienteClick(const QString& archivo) {
    if (archivo.isEmpty())
        return;
    // Checked before asking about unsaved changes, so a missing file raises no needless question.
    // A folder of that name counts as missing too.
    if (!QFileInfo(archivo).isFile()) {
        auto ajustes = AjustesUsuario();
        GuardarRecientes(*ajustes, QuitarReciente(LeerRecientes(*ajustes), archivo));
        ActualizarMenuRecientes();
        MostrarAviso(QStringLiteral("El formulario %1 ya no existe; se quitó de la lista de "
                                    "formularios recientes.")
                         .arg(QDir::toNativeSeparators(archivo)));
        return;
    }
    // Like "&Abrir": unsaved changes are settled first.
    if (!ResolverCambios())
        return;
    AbrirFormulario(archivo);
}
