// The guard that handlers called by Qt run in: errors never travel through Qt's frames, they
// reach the installed reporter with their message.
#include "util/Errores.h"
#include "util/Protegido.h"

#include <QTest>
#include <new>
#include <stdexcept>

namespace {

// Serves as both sender and receiver of its signal, with a handler that fails on negative values.
class Emisor : public QObject {
    Q_OBJECT

public:
    int llamadas = 0;
    void Manejar(int valor, const QString& texto) {
        // Counted before the throw, so llamadas includes the calls that fail.
        ++llamadas;
        if (valor < 0)
            throw ErrorConversion(texto);
    }

signals:
    void Cambio(int valor, const QString& texto);
};

// Its reporter captures this, so the destructor must uninstall it; the destructor's body runs
// while both lists still exist.
struct Registro {
    QStringList mensajes;
    QList<QObject*> emisores;
    Registro() {
        EstablecerReportadorErrores([this](QObject* e, const QString& m) {
            emisores << e;
            mensajes << m;
        });
    }
    ~Registro() { EstablecerReportadorErrores({}); }
};

} // namespace

class TestProtegido : public QObject {
    Q_OBJECT

private slots:
    void cadaErrorLlegaConSuMensaje_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensaje");
        // In the first two rows the message is the text the handler throws. In the last two the
        // thrown object does not carry it, and the guard has to supply the fixed text itself.
        QTest::newRow("del programa") << 0 << "'x' no es un valor numérico válido";
        QTest::newRow("de la biblioteca") << 1 << "vector::at";
        QTest::newRow("sin memoria") << 2 << "Memoria insuficiente.";
        QTest::newRow("desconocido") << 3 << "Error desconocido.";
    }
    void cadaErrorLlegaConSuMensaje() {
        QFETCH(int, tipo);
        QFETCH(QString, mensaje);
        Registro registro;
        Emisor emisor;
        // The signal is emitted from code, outside any event: nothing of Qt's event
        // delivery stands between the handler and the caller.
        connect(&emisor, &Emisor::Cambio, &emisor, Protegido(&emisor, [tipo](int, QString t) {
            switch (tipo) {
            case 0:
                throw ErrorConversion(t);
            case 1:
                throw std::out_of_range(t.toStdString());
            case 2:
                // Also a std::exception, so the guard has to tell it apart from the previous case
                // to report its own text instead of what().
                throw std::bad_alloc();
            default:
                // An int derives from no exception class, so only a catch-all handler can stop it.
                throw 42;
            }
        }));
        emit emisor.Cambio(1, mensaje);
        QCOMPARE(registro.mensajes.last(), mensaje);
        QCOMPARE(registro.emisores.last(), &emisor);
    }

    void metodoConArgumentosYSinError() {
        Registro registro;
        Emisor emisor;
        // Here the guard gets a member function, where the other connections give it a lambda.
        connect(&emisor, &Emisor::Cambio, &emisor, Protegido(&emisor, &Emisor::Manejar));
        // A handler may take fewer arguments than the signal gives.
        int visto = 0;
        // Connected second, so it runs after Manejar. It sees a value only if the guard has
        // stopped whatever Manejar threw.
        connect(&emisor, &Emisor::Cambio, &emisor,
                Protegido(&emisor, [&visto](int valor) { visto = valor; }));
        emit emisor.Cambio(7, "bien");
        QCOMPARE(emisor.llamadas, 1);
        QCOMPARE(visto, 7);
        QVERIFY(registro.mensajes.isEmpty());
        // Manejar counts this call and then throws: llamadas goes from 1 to 2 and the one message
        // recorded is its text.
        emit emisor.Cambio(-1, "mal");
        QCOMPARE(emisor.llamadas, 2);
        QCOMPARE(visto, -1); // the other handler still ran
        QCOMPARE(registro.mensajes, QStringList({"mal"}));
    }

    void ejecutarProtegidoDiceSiTermino() {
        Registro registro;
        int pasos = 0;
        // True means the function ran to its end, false that an error was caught and reported. The
        // null sender is passed on to the reporter as it is.
        QVERIFY(EjecutarProtegido(nullptr, [&] { ++pasos; }));
        QVERIFY(!EjecutarProtegido(nullptr, [&] {
            ++pasos;
            throw ErrorArchivo("disco lleno");
        }));
        QCOMPARE(pasos, 2);
        QCOMPARE(registro.mensajes, QStringList({"disco lleno"}));
        QCOMPARE(registro.emisores, QList<QObject*>({nullptr}));
    }

    void sinReportadorSoloAvisa() {
        // ignoreMessage also demands the message: the test fails if this warning does not arrive.
        // With no reporter installed, the warning is the only trace of the error.
        QTest::ignoreMessage(QtWarningMsg, "Excepción : sin gancho");
        QVERIFY(!EjecutarProtegido(nullptr, [] { throw ErrorVelmo("sin gancho"); }));
    }

    void unReportadorQueFallaNoDejaSalirElError() {
        // A reporter that itself throws. The guard must warn of the first error and of the
        // reporter's own, and still return false rather than let either out.
        EstablecerReportadorErrores([](QObject*, const QString&) { throw ErrorArchivo("log"); });
        QTest::ignoreMessage(QtWarningMsg, "Excepción : primero");
        QTest::ignoreMessage(QtWarningMsg, "Excepción : log");
        const bool termino = EjecutarProtegido(nullptr, [] { throw ErrorVelmo("primero"); });
        // Removed before the check, because a failed QVERIFY leaves the function at once and would
        // keep the throwing reporter installed for later code.
        EstablecerReportadorErrores({});
        QVERIFY(!termino);
    }
};

QTEST_GUILESS_MAIN(TestProtegido)
#include "tst_protegido.moc"
