// A save killed at any moment: a designer in a child process opens a template (making its
// history copy), opens a full template and saves it with "Guardar como" over the first one,
// and is killed with SIGKILL at a random moment. Each time the target holds the old file or
// the new one, whole and byte for byte (never torn, empty or missing), every history copy
// made before is unchanged, and a new one is a whole copy of what was opened.
//
// VELMO_VECES_MATAR sets the number of kills (20 by default; the target
// guardado_interrumpido_100 runs 100). Half of them fall anywhere in the child's life, half
// in the moments around the save itself.
#include "tests/forms_lib/Muestras.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>
#include <thread>

namespace {

QMap<QString, QByteArray> Contenido(const QString& carpeta) {
    QMap<QString, QByteArray> r;
    for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden))
        r.insert(f.fileName(), LeerBytes(f.absoluteFilePath()));
    return r;
}

} // namespace

class TestGuardadoInterrumpido : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir().mkpath(Destino()) && QDir().mkpath(Fuentes()));
        viejo_ = CodificarFormulario(*FormularioEjemplo());
        // 512 labels, 255 boxes, 8 images (all the designer holds) and 255 barcodes.
        auto lleno = FormularioLleno(7);
        for (int i = 8; i < CantidadImagenes; ++i)
            lleno->Imagenes[std::size_t(i)] = TDatosImagen{};
        QVERIFY(EscribirBytes(Fuente(), CodificarFormulario(*lleno)));
        veces_ = qEnvironmentVariableIntValue("VELMO_VECES_MATAR");
        if (veces_ <= 0)
            veces_ = 20;
    }

    void matarDuranteElGuardado() {
        // One run to the end: what the save writes, how long the child lives and how long
        // the save itself takes.
        QVERIFY(EscribirBytes(Objetivo(), viejo_));
        QElapsedTimer reloj;
        QProcess hijo;
        reloj.start();
        Lanzar(hijo);
        QVERIFY(EsperarLinea(hijo, "guardando"));
        const qint64 hastaGuardar = reloj.nsecsElapsed();
        QVERIFY(EsperarLinea(hijo, "guardado"));
        const qint64 guardar = reloj.nsecsElapsed() - hastaGuardar;
        QVERIFY(hijo.waitForFinished(120000));
        const qint64 vida = reloj.nsecsElapsed();
        QCOMPARE(hijo.exitStatus(), QProcess::NormalExit);
        QVERIFY2(hijo.exitCode() == 0, hijo.readAllStandardError().constData());
        const QByteArray nuevo = LeerBytes(Objetivo());
        QCOMPARE(nuevo.size(), viejo_.size());
        QVERIFY(nuevo != viejo_);
        // The save and as much again, so that kills fall before, during and after it.
        const qint64 ventanaGuardado = 2 * guardar;

        int conViejo = 0;
        int conNuevo = 0;
        int restos = 0;
        auto* azar = QRandomGenerator::global();
        for (int i = 0; i < veces_; ++i) {
            QVERIFY(EscribirBytes(Objetivo(), viejo_));
            const QMap<QString, QByteArray> historiaAntes = Contenido(HistoriaDestino());

            QProcess h;
            Lanzar(h);
            if (i % 2 == 0) {
                // Anywhere in its life.
                Dormir(qint64(azar->bounded(double(vida))));
            } else {
                QVERIFY(EsperarLinea(h, "guardando"));
                Dormir(qint64(azar->bounded(double(ventanaGuardado))));
            }
            ::kill(pid_t(h.processId()), SIGKILL);
            QVERIFY(h.waitForFinished(30000));

            const QByteArray ahora = LeerBytes(Objetivo());
            QVERIFY2(ahora == viejo_ || ahora == nuevo,
                     qPrintable(QStringLiteral("vez %1: el destino tiene %2 bytes que no son ni "
                                               "el archivo viejo ni el nuevo")
                                    .arg(i)
                                    .arg(ahora.size())));
            (ahora == viejo_ ? conViejo : conNuevo)++;

            // History copies: those made before are untouched; a new one is whole.
            const QMap<QString, QByteArray> historia = Contenido(HistoriaDestino());
            for (auto it = historiaAntes.cbegin(); it != historiaAntes.cend(); ++it)
                QVERIFY2(historia.value(it.key()) == it.value(), qPrintable(it.key()));
            for (auto it = historia.cbegin(); it != historia.cend(); ++it) {
                if (historiaAntes.contains(it.key()))
                    continue;
                QVERIFY2(QRegularExpression(QStringLiteral("^destino\\.frm\\.~\\d+~$"))
                             .match(it.key())
                             .hasMatch(),
                         qPrintable(it.key()));
                QVERIFY2(it.value() == viejo_, qPrintable(it.key()));
            }
            // A kill between the two steps of the replacement can leave the new file, whole,
            // under a temporary name beside the target: debris, not lost work. Counted.
            for (const QString& resto :
                 QDir(Destino()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
                if (resto == QFileInfo(Objetivo()).fileName())
                    continue;
                QVERIFY2(resto.startsWith(QStringLiteral("destino.frm.")), qPrintable(resto));
                QCOMPARE(LeerBytes(Destino() + u'/' + resto), nuevo);
                QFile::remove(Destino() + u'/' + resto);
                ++restos;
            }
            const QByteArray fuente = LeerBytes(Fuente());
            for (const QByteArray& copia : Contenido(HistoriaFuentes()))
                QCOMPARE(copia, fuente);
        }
        qInfo("%d veces: %d con el archivo viejo, %d con el nuevo, %d temporales completos "
              "(el hijo vive %lld ms, guarda en %lld ms)",
              veces_, conViejo, conNuevo, restos, vida / 1000000, guardar / 1000000);
    }

private:
    QString Destino() const { return dir_.path() + QStringLiteral("/destino"); }
    QString Fuentes() const { return dir_.path() + QStringLiteral("/fuentes"); }
    QString Objetivo() const { return Destino() + QStringLiteral("/destino.frm"); }
    QString Fuente() const { return Fuentes() + QStringLiteral("/lleno.frm"); }
    QString HistoriaDestino() const { return Destino() + QStringLiteral("/__frm-history"); }
    QString HistoriaFuentes() const { return Fuentes() + QStringLiteral("/__frm-history"); }

    void Lanzar(QProcess& hijo) const {
        hijo.setProcessChannelMode(QProcess::SeparateChannels);
        // What a killed child leaves in memory is not the subject here.
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        hijo.setProcessEnvironment(entorno);
        hijo.start(QStringLiteral(HIJO_GUARDADO),
                   {QStringLiteral("guardar"), Objetivo(), Fuente()});
        QVERIFY(hijo.waitForStarted(30000));
    }

    // Reads line by line, so that a later wait still finds the lines after this one.
    static bool EsperarLinea(QProcess& hijo, const char* linea) {
        for (;;) {
            while (hijo.canReadLine()) {
                if (hijo.readLine().trimmed() == linea)
                    return true;
            }
            if (!hijo.waitForReadyRead(120000))
                return false;
        }
    }

    static void Dormir(qint64 ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }

    QTemporaryDir dir_;
    QByteArray viejo_;
    int veces_ = 20;
};

QTEST_GUILESS_MAIN(TestGuardadoInterrumpido)
#include "tst_guardado_interrumpido.moc"
