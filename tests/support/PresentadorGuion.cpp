/*
 * Each dialog request leaves a record in llamadas first, and only then takes its scripted reply
 * from the front of the queue for its kind. The open and save dialogs share one queue, so a test
 * that uses both must queue their names in the order the dialogs appear. Mensaje needs no reply
 * and so only records. The dialogs that edit a value record what was offered, overwrite the
 * caller's variable when the reply holds a value, and leave it alone on cancel.
 */
#include "tests/support/PresentadorGuion.h"

#include <QAction>
#include <QMenu>
#include <QtGlobal>

namespace {

// Oldest answer first. An empty queue ends the whole process through qFatal, so no value has to be
// made up for the caller; the kind and text in the message tell which dialog was not expected.
template <typename T> T Siguiente(QQueue<T>& cola, const char* tipo, const QString& texto) {
    if (cola.isEmpty())
        qFatal("PresentadorGuion: no queued answer for %s \"%s\"", tipo, qPrintable(texto));
    return cola.dequeue();
}

} // namespace

// Keeps the presenter that InstalarPresentador hands back, for the destructor to reinstall. Nested
// instances must therefore end in reverse order of creation, as local variables do.
PresentadorGuion::PresentadorGuion() : anterior_(InstalarPresentador(this)) {}

PresentadorGuion::~PresentadorGuion() {
    InstalarPresentador(anterior_);
}

void PresentadorGuion::Mensaje(Icono icono, const QString& titulo, const QString& texto) {
    llamadas.append({QStringLiteral("Mensaje"), titulo, texto, icono, {}});
}

bool PresentadorGuion::SiNo(const QString& titulo, const QString& texto) {
    llamadas.append({QStringLiteral("SiNo"), titulo, texto, Icono::Pregunta, {}});
    return Siguiente(respuestasSiNo, "SiNo", texto);
}

Presentador::Respuesta PresentadorGuion::SiNoCancelar(const QString& titulo, const QString& texto) {
    llamadas.append({QStringLiteral("SiNoCancelar"), titulo, texto, Icono::Pregunta, {}});
    return Siguiente(respuestasSiNoCancelar, "SiNoCancelar", texto);
}

QString PresentadorGuion::AbrirArchivo(const DialogoArchivo& dialogo) {
    llamadas.append(
        {QStringLiteral("AbrirArchivo"), dialogo.titulo, dialogo.filtro, Icono::Ninguno, dialogo});
    return Siguiente(archivos, "AbrirArchivo", dialogo.titulo);
}

QString PresentadorGuion::GuardarArchivo(const DialogoArchivo& dialogo) {
    llamadas.append({QStringLiteral("GuardarArchivo"), dialogo.titulo, dialogo.filtro,
                     Icono::Ninguno, dialogo});
    return Siguiente(archivos, "GuardarArchivo", dialogo.titulo);
}

// The queued text picks the action by object name or visible text. An empty one returns null
// without running anything, like a menu closed with no choice.
QAction* PresentadorGuion::MenuEmergente(QMenu* menu, const QPoint&) {
    llamadas.append({QStringLiteral("Menu"), menu->title(), {}, Icono::Ninguno, {}});
    const QString eleccion = Siguiente(elecciones, "Menu", menu->objectName());
    if (eleccion.isEmpty())
        return nullptr;
    // Like a real menu, the chosen action runs before the menu returns it. Submenus count.
    QList<QMenu*> pendientes{menu};
    // Goes level by level: the actions of a menu are compared before those of its submenus, so
    // with repeated names the shallower one wins. An entry that opens a submenu is only followed,
    // never chosen itself.
    while (!pendientes.isEmpty()) {
        for (QAction* a : pendientes.takeFirst()->actions()) {
            if (a->menu())
                pendientes.append(a->menu());
            else if (a->objectName() == eleccion || a->text() == eleccion) {
                a->trigger();
                return a;
            }
        }
    }
    qFatal("PresentadorGuion: menu has no action \"%s\"", qPrintable(eleccion));
}

bool PresentadorGuion::Linea(const QString& titulo, QString& texto, bool obligatorio) {
    llamadas.append({QStringLiteral("Linea"), titulo, texto, Icono::Ninguno, {}});
    // Set afterwards because the braces above fill the record only as far as dialogo.
    llamadas.last().obligatorio = obligatorio;
    const std::optional<QString> r = Siguiente(lineas, "Linea", titulo);
    // The record keeps the text offered, since it was copied before this assignment.
    if (r)
        texto = *r;
    return r.has_value();
}

bool PresentadorGuion::Entero(const QString& titulo, int& valor) {
    llamadas.append({QStringLiteral("Entero"), titulo, QString::number(valor), Icono::Ninguno, {}});
    const std::optional<int> r = Siguiente(enteros, "Entero", titulo);
    if (r)
        valor = *r;
    return r.has_value();
}

bool PresentadorGuion::Fuente(DatosFuente& fuente) {
    llamadas.append({QStringLiteral("Fuente"), {}, fuente.nombre, Icono::Ninguno, {}});
    llamadas.last().fuente = fuente;
    // The answer is a function, so a test can change one property of the offered font and return
    // the rest as it came.
    const auto respuesta = Siguiente(fuentes, "Fuente", fuente.nombre);
    const std::optional<DatosFuente> r = respuesta(fuente);
    if (r)
        fuente = *r;
    return r.has_value();
}

bool PresentadorGuion::Documentos(const QString& titulo, int total, int actual, int& desde,
                                  int& hasta) {
    llamadas.append({QStringLiteral("Documentos"),
                     titulo,
                     QStringLiteral("%1/%2").arg(total).arg(actual),
                     Icono::Ninguno,
                     {}});
    // On cancel neither end of the range is written; otherwise both are.
    const auto r = Siguiente(documentos, "Documentos", titulo);
    if (!r)
        return false;
    desde = r->first;
    hasta = r->second;
    return true;
}

QList<LlamadaPresentador> PresentadorGuion::DelTipo(const QString& tipo) const {
    QList<LlamadaPresentador> r;
    for (const auto& l : llamadas) {
        if (l.tipo == tipo)
            r.append(l);
    }
    return r;
}

QStringList PresentadorGuion::Textos() const {
    QStringList r;
    for (const auto& l : llamadas)
        r.append(l.texto);
    return r;
}

// QtTest frees the returned text with delete[], which is why it is allocated by qstrdup. Color is
// padded to eight hexadecimal digits and estilo to two: a color of 255 prints as 000000ff.
char* toString(const DatosFuente& f) {
    const QString texto = QStringLiteral("DatosFuente(\"%1\", %2, color %3, estilo %4, charset %5)")
                              .arg(f.nombre)
                              .arg(f.tamano)
                              .arg(f.color, 8, 16, QLatin1Char('0'))
                              .arg(f.estilo, 2, 16, QLatin1Char('0'))
                              .arg(f.charset);
    return qstrdup(texto.toUtf8().constData());
}
