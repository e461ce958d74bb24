#pragma once
// A velmo-frm command run in-process, with its exit status and what it wrote, as the
// command-line tests check it.

#include "cli/Comandos.h"

#include <QBuffer>
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <QStringList>

struct TCorrida {
    int Estado = -1;
    QByteArray Salida;
    QByteArray Errores;

    QString SalidaTexto() const { return QString::fromUtf8(Salida); }
    QString ErroresTexto() const { return QString::fromUtf8(Errores); }
};

inline TCorrida Correr(const QStringList& argumentos) {
    QBuffer salida;
    QBuffer errores;
    salida.open(QIODevice::WriteOnly);
    errores.open(QIODevice::WriteOnly);
    TCorrida r;
    r.Estado = EjecutarVelmoFrm(argumentos, salida, errores);
    r.Salida = salida.data();
    r.Errores = errores.data();
    return r;
}

// The object a command wrote as JSON; an empty one, with a warning, when it is not JSON.
inline QJsonObject Json(const QByteArray& texto) {
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(texto, &e);
    if (e.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(e.errorString()));
    return d.object();
}
