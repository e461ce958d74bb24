// Speed of the designer window's own work, each measure beside a floor: a bare Qt window
// doing the same widget work (a maximised main window, a scroll area with a white page, the
// same number of plain child widgets at the same places, the same spin boxes written the same
// way). Both run in this one program, so every ratio comes from one run; the table at the
// end prints them. Runs offscreen.

#include "designer/Cuadricula.h"
#include "designer/FormaPagina.h"
#include "designer/Reglas.h"
#include "designer/Seleccion.h"
#include "designer/TFrmPrincipal.h"
#include "forms_lib/ArchivoFormulario.h"
#include "forms_lib/Formulario.h"
#include "report/AnalisisFondo.h"
#include "report/Fondo.h"
#include "report/Fuente.h"
#include "report/PaginaReporte.h"
#include "tests/support/EscaneoSintetico.h"
#include "util/Presentador.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- the template: 512 labels, 255 boxes, 8 images and 255 barcodes when full ----------

constexpr int kCompleto = 1030;
constexpr int kColumnas = 8;
constexpr int kAnchoCelda = 96;
constexpr int kAltoCelda = 18;

enum class Clase { Etiqueta, Cuadro, Imagen, CodBarras };

struct Celda {
    Clase clase;
    QString texto;
    QRect lugar; // on the band
};

// Element k, in the order an open creates them, sits in cell (k * 7919) mod n of an 8-column
// grid, so every part of the page holds every kind.
std::vector<Celda> Celdas(int n) {
    const int etiquetas = n * 512 / kCompleto;
    const int cuadros = n * 255 / kCompleto;
    const int imagenes = std::min(8, n * 8 / kCompleto + 1);
    const int codigos = n - etiquetas - cuadros - imagenes;
    std::vector<Celda> celdas;
    auto lugar = [n](int k, int ancho, int alto) {
        const int c = int((std::int64_t(k) * 7919) % n);
        return QRect(20 + (c % kColumnas) * kAnchoCelda, 4 + (c / kColumnas) * kAltoCelda, ancho,
                     alto);
    };
    const QStringList campos = {QStringLiteral("NombreEmisor"), QStringLiteral("DomicilioCliente"),
                                QStringLiteral("FechaDocumento"), QStringLiteral("TotalGeneral"),
                                QStringLiteral("Texto fijo")};
    int k = 0;
    for (int i = 0; i < etiquetas; ++i, ++k)
        celdas.push_back({Clase::Etiqueta, campos[i % campos.size()], lugar(k, 0, 0)});
    for (int i = 0; i < cuadros; ++i, ++k)
        celdas.push_back({Clase::Cuadro, {}, lugar(k, 90, 16)});
    for (int i = 0; i < imagenes; ++i, ++k)
        celdas.push_back({Clase::Imagen, {}, lugar(k, 90, 16)});
    for (int i = 0; i < codigos; ++i, ++k)
        celdas.push_back(
            {Clase::CodBarras, QStringLiteral("CodBarrasArticuloRn"), lugar(k, 90, 16)});
    return celdas;
}

std::unique_ptr<TDatosFormulario> Registro(const std::vector<Celda>& celdas) {
    auto d = std::make_unique<TDatosFormulario>();
    TLlenadoFormulario llenado(*d);
    d->TamanoPapel = 9;
    d->AnchoPagina = 794;
    d->AltoPagina = 1123;
    d->CantRenglones = 20;
    d->LargoMaxDesc = 120;
    int cuadro = 0;
    int imagen = 0;
    for (const Celda& c : celdas) {
        TDatosEtiqueta e;
        e.Texto.AsignarTexto(c.texto);
        e.PosVertical = c.lugar.y();
        e.PosHorizontal = c.lugar.x();
        e.Alto = c.lugar.height();
        e.Ancho = c.lugar.width();
        e.FuenteNombre.AsignarTexto(QStringLiteral("MS Sans Serif"));
        e.FuenteTamano = 8;
        e.FuenteCharset = 1;
        switch (c.clase) {
        case Clase::Etiqueta:
            llenado.AgregarEtiqueta(e);
            break;
        case Clase::CodBarras:
            llenado.AgregarCodigoBarras(e);
            break;
        case Clase::Cuadro: {
            TDatosCuadro b;
            b.Texto.AsignarTexto(QStringLiteral("Shp_%1").arg(++cuadro));
            b.PosVertical = c.lugar.y();
            b.PosHorizontal = c.lugar.x();
            b.Alto = c.lugar.height();
            b.Ancho = c.lugar.width();
            b.GrosorTrazo = 1;
            b.ColorFondo = clWhite;
            llenado.AgregarCuadro(b);
            break;
        }
        case Clase::Imagen: {
            TDatosImagen m;
            m.Texto.AsignarTexto(QStringLiteral("ShpImg_%1").arg(++imagen));
            m.PosVertical = c.lugar.y();
            m.PosHorizontal = c.lugar.x();
            m.Alto = c.lugar.height();
            m.Ancho = c.lugar.width();
            llenado.AgregarImagen(m);
            break;
        }
        }
    }
    return d;
}

// A template file per size, written once.
class Plantillas {
public:
    static Plantillas& Una() {
        static Plantillas p;
        return p;
    }
    QString Archivo(int n) {
        auto it = archivos_.find(n);
        if (it != archivos_.end())
            return it->second;
        const QString archivo = carpeta_.filePath(QStringLiteral("plantilla_%1.frm").arg(n));
        if (!EscribirFormulario(archivo, *Registro(Celdas(n)), TMostrarMensaje()))
            std::abort();
        archivos_[n] = archivo;
        return archivo;
    }
    void BorrarHistorial() {
        QDir(carpeta_.filePath(QStringLiteral("__frm-history"))).removeRecursively();
    }

private:
    QTemporaryDir carpeta_;
    std::map<int, QString> archivos_;
};

// Answers the open dialog with the file to open; every other question is declined.
class PresentadorBanco : public Presentador {
public:
    QString archivo;
    void Mensaje(Icono, const QString&, const QString&) override {}
    bool SiNo(const QString&, const QString&) override { return false; }
    Respuesta SiNoCancelar(const QString&, const QString&) override { return Respuesta::No; }
    QString AbrirArchivo(const DialogoArchivo&) override { return archivo; }
    QString GuardarArchivo(const DialogoArchivo&) override { return {}; }
    QAction* MenuEmergente(QMenu*, const QPoint&) override { return nullptr; }
    bool Linea(const QString&, QString&, bool) override { return false; }
    bool Entero(const QString&, int&) override { return false; }
    bool Fuente(DatosFuente&) override { return false; }
    bool Documentos(const QString&, int, int, int&, int&) override { return false; }
};

PresentadorBanco& Banco() {
    static PresentadorBanco p;
    return p;
}

// ---- painting and counting ------------------------------------------------------------

// Counts the widgets painted while it exists; off during timing. With VELMO_BENCH_PINTADOS
// set it also lists them by class and name, to see what a change repaints.
class ContadorPintado : public QObject {
public:
    ContadorPintado() { qApp->installEventFilter(this); }
    ~ContadorPintado() override {
        qApp->removeEventFilter(this);
        if (!qEnvironmentVariableIsSet("VELMO_BENCH_PINTADOS"))
            return;
        for (const auto& [quien, veces] : detalle_)
            std::fprintf(stderr, "  %6d %s\n", veces, quien.c_str());
    }
    int pintados = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            ++pintados;
            ++detalle_[std::string(o->metaObject()->className()) + ' ' +
                       o->objectName().left(5).toStdString()];
        }
        return false;
    }

private:
    std::map<std::string, int> detalle_;
};

// Lets every pending update be painted into the window's backing store.
void Pintar() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void Mostrar(QMainWindow& w) {
    w.setGeometry(w.screen()->availableGeometry());
    w.showMaximized();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    Pintar();
}

// ---- the floor ----------------------------------------------------------------------------

class ElementoPiso : public QWidget {
public:
    ElementoPiso(QWidget* banda, const Celda& c) : QWidget(banda), texto_(c.texto) {
        rectangulo_ = c.clase == Clase::Cuadro || c.clase == Clase::Imagen;
        if (c.clase == Clase::Etiqueta) {
            const QFontMetrics fm(font());
            setGeometry(c.lugar.x(), c.lugar.y(), fm.horizontalAdvance(texto_), fm.height());
        } else {
            setGeometry(c.lugar);
        }
    }
    std::function<void(ElementoPiso*)> alPresionar;
    std::function<void(ElementoPiso*, QPoint)> alMover;
    void Marcar(bool m) {
        if (m == marcado_)
            return;
        marcado_ = m;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (rectangulo_) {
            p.setPen(marcado_ ? QColor(0, 128, 128) : Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
            return;
        }
        p.fillRect(rect(), Qt::white);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto_);
        if (marcado_) {
            p.setPen(QColor(0, 128, 128));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (alPresionar)
            alPresionar(this);
        viejo_ = e->globalPosition().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if ((e->buttons() & Qt::LeftButton) && alMover) {
            const QPoint g = e->globalPosition().toPoint();
            alMover(this, g - viejo_);
            viejo_ = g;
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (alPresionar)
            alPresionar(this);
    }

private:
    QString texto_;
    bool rectangulo_ = false;
    bool marcado_ = false;
    QPoint viejo_;
};

class VentanaPiso : public QMainWindow {
public:
    VentanaPiso() {
        QFont fuente(FamiliaParaDibujar(QStringLiteral("MS Sans Serif")));
        fuente.setPixelSize(11);
        setFont(fuente);
        auto* central = new QWidget;
        auto* fila = new QHBoxLayout(central);
        auto* area = new QScrollArea;
        auto* cliente = new QWidget;
        foco_ = new QLineEdit(cliente);
        foco_->setGeometry(12, 12, 120, 20);
        foco_->installEventFilter(this);
        pagina_ = new QWidget(cliente);
        pagina_->setGeometry(8, 8, 794, 1123);
        pagina_->setAutoFillBackground(true);
        pagina_->setPalette(QPalette(Qt::white));
        banda_ = new QWidget(pagina_);
        banda_->setGeometry(8, 19, 786, 2347);
        banda_->setAutoFillBackground(true);
        banda_->setPalette(QPalette(Qt::white));
        cliente->setMinimumSize(810, 1139);
        area->setWidget(cliente);
        area->setWidgetResizable(true);
        fila->addWidget(area, 1);
        auto* panel = new QWidget;
        panel->setFixedWidth(205);
        auto* col = new QVBoxLayout(panel);
        for (QSpinBox*& s : spins_) {
            s = new QSpinBox;
            s->setRange(INT_MIN, INT_MAX);
            col->addWidget(s);
        }
        col->addStretch(1);
        fila->addWidget(panel);
        setCentralWidget(central);
    }

    QWidget* Banda() const { return banda_; }
    ElementoPiso* Activo() const { return activo_; }

    void Abrir(const std::vector<Celda>& celdas) {
        activo_ = nullptr;
        qDeleteAll(elementos_);
        elementos_.clear();
        for (const Celda& c : celdas) {
            auto* e = new ElementoPiso(banda_, c);
            e->alPresionar = [this](ElementoPiso* x) { Seleccionar(x); };
            e->alMover = [this](ElementoPiso* x, QPoint d) { Mover(x, d); };
            e->show();
            if (c.clase == Clase::Cuadro)
                e->lower();
            elementos_.push_back(e);
        }
        if (!elementos_.empty())
            Seleccionar(elementos_.back());
    }

    void Seleccionar(ElementoPiso* e) {
        if (activo_ && activo_ != e)
            activo_->Marcar(false);
        activo_ = e;
        e->Marcar(true);
        spins_[0]->setValue(e->y());
        spins_[1]->setValue(e->x());
        spins_[2]->setValue(e->height());
        spins_[3]->setValue(e->width());
        foco_->setFocus();
    }

    // Every element marked as selected, as a select-all does.
    void SeleccionarTodo() {
        seleccion_.assign(elementos_.begin(), elementos_.end());
        for (ElementoPiso* e : elementos_)
            e->Marcar(true);
    }
    void Deseleccionar() {
        for (ElementoPiso* e : seleccion_)
            e->Marcar(false);
        seleccion_.clear();
    }

    void Mover(ElementoPiso* e, QPoint d) {
        // A drag of one of the selected moves them all.
        if (std::find(seleccion_.begin(), seleccion_.end(), e) != seleccion_.end()) {
            for (ElementoPiso* s : seleccion_) {
                if (s != e)
                    s->move(s->pos() + d);
            }
        }
        e->move(e->pos() + d);
        spins_[0]->setValue(e->y());
        spins_[1]->setValue(e->x());
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (o == foco_ && ev->type() == QEvent::KeyPress && activo_) {
            auto* k = static_cast<QKeyEvent*>(ev);
            if ((k->modifiers() & Qt::ControlModifier) && k->key() == Qt::Key_Right)
                Mover(activo_, QPoint(1, 0));
        }
        return QMainWindow::eventFilter(o, ev);
    }

private:
    QLineEdit* foco_;
    QWidget* pagina_;
    QWidget* banda_;
    std::array<QSpinBox*, 5> spins_{};
    std::vector<ElementoPiso*> elementos_;
    std::vector<ElementoPiso*> seleccion_;
    QPointer<ElementoPiso> activo_;
};

// ---- Velmo's window -----------------------------------------------------------------------

std::unique_ptr<TFrmPrincipal> VentanaVelmo() {
    auto f = std::make_unique<TFrmPrincipal>();
    f->FormCreate();
    Mostrar(*f);
    return f;
}

[[gnu::noinline]] void AbrirVelmo(TFrmPrincipal& f, int n) {
    Banco().archivo = Plantillas::Una().Archivo(n);
    f.Abrir1Click();
    Pintar();
}

// Points of the window over the first 100 cells that the scroll area shows, left part of
// the cell, where the element of that cell is on top.
std::vector<QPoint> PuntosVisibles(QWidget& ventana, QWidget* banda, int n) {
    std::vector<QPoint> puntos;
    const std::vector<Celda> celdas = Celdas(n);
    std::vector<QRect> lugares;
    for (const Celda& c : celdas)
        lugares.push_back(c.lugar);
    std::sort(lugares.begin(), lugares.end(), [](const QRect& a, const QRect& b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    QWidget* vista = banda->parentWidget()->parentWidget()->parentWidget(); // the viewport
    const QRect visible(vista->mapTo(&ventana, QPoint(0, 0)), vista->size());
    for (const QRect& l : lugares) {
        const QPoint p = banda->mapTo(&ventana, l.topLeft() + QPoint(6, 6));
        if (visible.contains(p))
            puntos.push_back(p);
        if (puntos.size() == 100)
            break;
    }
    return puntos;
}

// The widgets one run of f repaints, per step of it (a click, a drag step, a key).
template <typename F> void ContarPintados(benchmark::State& estado, F&& f, int pasos = 1) {
    ContadorPintado contador;
    f();
    estado.counters["pintados"] = double(contador.pintados) / pasos;
}

// ---- start and first paint -----------------------------------------------------------------

void BM_Arranque_Velmo(benchmark::State& estado) {
    for (auto _ : estado) {
        auto f = VentanaVelmo();
        estado.PauseTiming();
        f.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_Arranque_Velmo)->Name("Arranque/Velmo")->Unit(benchmark::kMillisecond);

void BM_Arranque_Piso(benchmark::State& estado) {
    for (auto _ : estado) {
        auto w = std::make_unique<VentanaPiso>();
        Mostrar(*w);
        estado.PauseTiming();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_Arranque_Piso)->Name("Arranque/Piso")->Unit(benchmark::kMillisecond);

// ---- opening a template until painted ---------------------------------------------------------

void BM_Abrir_Velmo(benchmark::State& estado) {
    const int n = int(estado.range(0));
    InstalarPresentador(&Banco());
    auto f = VentanaVelmo();
    Plantillas::Una().Archivo(n);
    for (auto _ : estado) {
        AbrirVelmo(*f, n);
        estado.PauseTiming();
        Plantillas::Una().BorrarHistorial();
        estado.ResumeTiming();
    }
    ContarPintados(estado, [&] { AbrirVelmo(*f, n); });
    Plantillas::Una().BorrarHistorial();
    if (f->UltimaEtiqueta() + f->UltimoCuadro() + f->UltimaImagen() + f->UltimoCodBarras() != n)
        estado.SkipWithError("the template did not open whole");
    estado.counters["por_elemento_us"] = benchmark::Counter(
        double(estado.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Abrir_Velmo)
    ->Name("Abrir/Velmo")
    ->Arg(100)
    ->Arg(400)
    ->Arg(kCompleto)
    ->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void AbrirPiso(VentanaPiso& w, const std::vector<Celda>& celdas) {
    w.Abrir(celdas);
    Pintar();
}

void BM_Abrir_Piso(benchmark::State& estado) {
    const int n = int(estado.range(0));
    VentanaPiso w;
    Mostrar(w);
    const std::vector<Celda> celdas = Celdas(n);
    for (auto _ : estado)
        AbrirPiso(w, celdas);
    ContarPintados(estado, [&] { AbrirPiso(w, celdas); });
    estado.counters["por_elemento_us"] = benchmark::Counter(
        double(estado.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Abrir_Piso)
    ->Name("Abrir/Piso")
    ->Arg(100)
    ->Arg(400)
    ->Arg(kCompleto)
    ->Unit(benchmark::kMillisecond);

// ---- 100 clicks, each selecting another element of a full template ------------------------

void Clics(QWidget& ventana, const std::vector<QPoint>& puntos) {
    for (const QPoint& p : puntos) {
        QTest::mouseClick(ventana.windowHandle(), Qt::LeftButton, {}, p);
        Pintar();
    }
}

void BM_Seleccionar_Velmo(benchmark::State& estado) {
    InstalarPresentador(&Banco());
    auto f = VentanaVelmo();
    AbrirVelmo(*f, kCompleto);
    Plantillas::Una().BorrarHistorial();
    const std::vector<QPoint> puntos = PuntosVisibles(*f, f->TitleBand1, kCompleto);
    for (auto _ : estado)
        Clics(*f, puntos);
    ContarPintados(
        estado, [&] { Clics(*f, puntos); }, int(puntos.size()));
    if (puntos.size() != 100 || !f->Activo())
        estado.SkipWithError("the clicks selected nothing");
}
BENCHMARK(BM_Seleccionar_Velmo)->Name("Seleccionar100/Velmo")->Unit(benchmark::kMillisecond);

void BM_Seleccionar_Piso(benchmark::State& estado) {
    VentanaPiso w;
    Mostrar(w);
    w.Abrir(Celdas(kCompleto));
    Pintar();
    const std::vector<QPoint> puntos = PuntosVisibles(w, w.Banda(), kCompleto);
    for (auto _ : estado)
        Clics(w, puntos);
    ContarPintados(
        estado, [&] { Clics(w, puntos); }, int(puntos.size()));
    if (puntos.size() != 100 || !w.Activo())
        estado.SkipWithError("the clicks selected nothing");
}
BENCHMARK(BM_Seleccionar_Piso)->Name("Seleccionar100/Piso")->Unit(benchmark::kMillisecond);

// ---- 100 drag steps of one element ------------------------------------------------------------

// Drags right and back, so the element ends where it began.
void Arrastre(QWidget& ventana, QPoint p) {
    QWindow* w = ventana.windowHandle();
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    for (int i = 1; i <= 100; ++i) {
        QTest::mouseMove(w, p + QPoint(i <= 50 ? i : 100 - i, 0));
        Pintar();
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    Pintar();
}

void BM_Arrastrar_Velmo(benchmark::State& estado) {
    InstalarPresentador(&Banco());
    auto f = VentanaVelmo();
    AbrirVelmo(*f, kCompleto);
    Plantillas::Una().BorrarHistorial();
    const QPoint p = PuntosVisibles(*f, f->TitleBand1, kCompleto).at(40);
    for (auto _ : estado)
        Arrastre(*f, p);
    ContarPintados(
        estado, [&] { Arrastre(*f, p); }, 100);
}
BENCHMARK(BM_Arrastrar_Velmo)->Name("Arrastrar100/Velmo")->Unit(benchmark::kMillisecond);

void BM_Arrastrar_Piso(benchmark::State& estado) {
    VentanaPiso w;
    Mostrar(w);
    w.Abrir(Celdas(kCompleto));
    Pintar();
    const QPoint p = PuntosVisibles(w, w.Banda(), kCompleto).at(40);
    for (auto _ : estado)
        Arrastre(w, p);
    ContarPintados(
        estado, [&] { Arrastre(w, p); }, 100);
}
BENCHMARK(BM_Arrastrar_Piso)->Name("Arrastrar100/Piso")->Unit(benchmark::kMillisecond);

// ---- the same drag over the form's scan, its edges snapping to the form's rules or not ------

// The full template over a 300-dpi scan of a ruled form laid straight on the paper; the drag
// crosses the form's rules, so with snapping on, the element holds to them and the guide
// shows and goes as it passes.
void ArrastreSobreForma(benchmark::State& estado, bool ajustar) {
    InstalarPresentador(&Banco());
    auto f = VentanaVelmo();
    AbrirVelmo(*f, kCompleto);
    TEscaneoSintetico e;
    e.GiroGrados = 0.6;
    e.CamaMm = QSizeF(214, 301);
    TFondo fondo;
    fondo.Imagen = Escanear(FormularioConCasillas(), e).Imagen;
    fondo.Archivo = QStringLiteral("escaneo.png");
    AplicarColocacion(
        fondo, ProponerColocacion(AnalizarFondo(fondo.Imagen, e.Dpi), e.Dpi, QSizeF(210, 297)));
    f->QRFrm->SetFondo(std::move(fondo));
    f->CuadriculaPagina->SetAjustar(false);
    f->Forma->SetAjustar(ajustar);
    // Read before timing, as the first snap of a session finds it (the reading runs in a
    // worker thread).
    while (!f->Forma->Lista()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    estado.counters["reglas"] = double(f->Forma->LineasX(0).size() + f->Forma->LineasY(0).size());
    Pintar();
    Plantillas::Una().BorrarHistorial();
    const QPoint p = PuntosVisibles(*f, f->TitleBand1, kCompleto).at(40);
    for (auto _ : estado)
        Arrastre(*f, p);
    ContarPintados(
        estado, [&] { Arrastre(*f, p); }, 100);
    f->Forma->SetAjustar(false);
}

void BM_ArrastrarForma_Con(benchmark::State& estado) {
    ArrastreSobreForma(estado, true);
}
BENCHMARK(BM_ArrastrarForma_Con)
    ->Name("ArrastrarForma100/ConAjuste")
    ->Unit(benchmark::kMillisecond);

void BM_ArrastrarForma_Sin(benchmark::State& estado) {
    ArrastreSobreForma(estado, false);
}
BENCHMARK(BM_ArrastrarForma_Sin)
    ->Name("ArrastrarForma100/SinAjuste")
    ->Unit(benchmark::kMillisecond);

// ---- 100 key nudges of the active element ---------------------------------------------------

void Teclas(QWidget& ventana) {
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(ventana.windowHandle(), Qt::Key_Right, Qt::ControlModifier);
        Pintar();
    }
}

void BM_Teclas_Velmo(benchmark::State& estado) {
    InstalarPresentador(&Banco());
    auto f = VentanaVelmo();
    AbrirVelmo(*f, kCompleto);
    Plantillas::Una().BorrarHistorial();
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {},
                      PuntosVisibles(*f, f->TitleBand1, kCompleto).at(40));
    Pintar();
    const QPoint inicio = f->Activo()->pos();
    for (auto _ : estado)
        Teclas(*f);
    ContarPintados(
        estado, [&] { Teclas(*f); }, 100);
    if (f->Activo()->pos() == inicio)
        estado.SkipWithError("the keys moved nothing");
}
BENCHMARK(BM_Teclas_Velmo)->Name("Teclas100/Velmo")->Unit(benchmark::kMillisecond);

void BM_Teclas_Piso(benchmark::State& estado) {
    VentanaPiso w;
    Mostrar(w);
    w.Abrir(Celdas(kCompleto));
    Pintar();
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                      PuntosVisibles(w, w.Banda(), kCompleto).at(40));
    Pintar();
    const QPoint inicio = w.Activo()->pos();
    for (auto _ : estado)
        Teclas(w);
    ContarPintados(
        estado, [&] { Teclas(w); }, 100);
    if (w.Activo()->pos() == inicio)
        estado.SkipWithError("the keys moved nothing");
}
BENCHMARK(BM_Teclas_Piso)->Name("Teclas100/Piso")->Unit(benchmark::kMillisecond);

// ---- selecting every element of a full template ---------------------------------------------

void BM_SeleccionarTodo_Velmo(benchmark::State& estado) {
    InstalarPresentador(&Banco());
    auto f = VentanaVelmo();
    AbrirVelmo(*f, kCompleto);
    Plantillas::Una().BorrarHistorial();
    for (auto _ : estado) {
        QTest::keyClick(f->cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);
        Pintar();
        estado.PauseTiming();
        f->Seleccionados->Poner(f->Activo());
        Pintar();
        estado.ResumeTiming();
    }
    QTest::keyClick(f->cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);
    if (f->Seleccionados->Cantidad() != kCompleto)
        estado.SkipWithError("Ctrl+A did not select every element");
}
BENCHMARK(BM_SeleccionarTodo_Velmo)->Name("SeleccionarTodo/Velmo")->Unit(benchmark::kMillisecond);

void BM_SeleccionarTodo_Piso(benchmark::State& estado) {
    VentanaPiso w;
    Mostrar(w);
    w.Abrir(Celdas(kCompleto));
    Pintar();
    for (auto _ : estado) {
        w.SeleccionarTodo();
        Pintar();
        estado.PauseTiming();
        w.Deseleccionar();
        Pintar();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_SeleccionarTodo_Piso)->Name("SeleccionarTodo/Piso")->Unit(benchmark::kMillisecond);

// ---- 100 drag steps of every element at once ----------------------------------------------

void BM_ArrastrarTodo_Velmo(benchmark::State& estado) {
    InstalarPresentador(&Banco());
    auto f = VentanaVelmo();
    AbrirVelmo(*f, kCompleto);
    Plantillas::Una().BorrarHistorial();
    const QPoint p = PuntosVisibles(*f, f->TitleBand1, kCompleto).at(40);
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, p);
    QTest::keyClick(f->cxTextEditFocus, Qt::Key_A, Qt::ControlModifier);
    Pintar();
    const QPoint inicio = f->ALbl[1]->pos();
    for (auto _ : estado)
        Arrastre(*f, p);
    ContarPintados(
        estado, [&] { Arrastre(*f, p); }, 100);
    if (f->Seleccionados->Cantidad() != kCompleto || f->ALbl[1]->pos() != inicio)
        estado.SkipWithError("the drag did not move the selection");
}
BENCHMARK(BM_ArrastrarTodo_Velmo)->Name("ArrastrarTodo100/Velmo")->Unit(benchmark::kMillisecond);

void BM_ArrastrarTodo_Piso(benchmark::State& estado) {
    VentanaPiso w;
    Mostrar(w);
    w.Abrir(Celdas(kCompleto));
    w.SeleccionarTodo();
    Pintar();
    const QPoint p = PuntosVisibles(w, w.Banda(), kCompleto).at(40);
    for (auto _ : estado)
        Arrastre(w, p);
    ContarPintados(
        estado, [&] { Arrastre(w, p); }, 100);
}
BENCHMARK(BM_ArrastrarTodo_Piso)->Name("ArrastrarTodo100/Piso")->Unit(benchmark::kMillisecond);

// ---- painting the page with the grid and the rulers ----------------------------------------
// Here the floor is Velmo's own page without them: the guides may add 10 % at most. The page
// and the rulers are drawn whole, with every element in view, as a repaint of the window
// draws them: a repaint() of the page alone lets Qt skip the children, and the measure would
// time an empty paint.

void PintarPagina(QWidget& marco, QImage& imagen) {
    marco.render(&imagen);
}

void PintarConGuias(benchmark::State& estado, bool guias) {
    InstalarPresentador(&Banco());
    auto f = VentanaVelmo();
    AbrirVelmo(*f, kCompleto);
    Plantillas::Una().BorrarHistorial();
    f->Cuadricula1->setChecked(guias);
    f->Reglas1->setChecked(guias);
    Pintar();
    QWidget* marco = f->findChild<QWidget*>(QStringLiteral("MarcoPagina"));
    QImage imagen(marco->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : estado)
        PintarPagina(*marco, imagen);
    ContarPintados(estado, [&] { PintarPagina(*marco, imagen); });
    // Every element in view is painted: a page of the full template shows well over a hundred.
    if (estado.counters["pintados"] < 100)
        estado.SkipWithError("the page was painted without its elements");
    f->Cuadricula1->setChecked(false);
    f->Reglas1->setChecked(false);
}

void BM_PaginaConGuias_Velmo(benchmark::State& estado) {
    PintarConGuias(estado, true);
}
BENCHMARK(BM_PaginaConGuias_Velmo)->Name("PaginaConGuias/Velmo")->Unit(benchmark::kMillisecond);

void BM_PaginaConGuias_Piso(benchmark::State& estado) {
    PintarConGuias(estado, false);
}
BENCHMARK(BM_PaginaConGuias_Piso)->Name("PaginaConGuias/Piso")->Unit(benchmark::kMillisecond);

// ---- the table of ratios ----------------------------------------------------------------------

// How many times its floor each measure may take. A click costs no more than the floor's; a
// drag step and a key no more than half as much again; select-all and drag-all twice. Start-up
// must not grow: before the edit path it took 6 to 7 times its floor (a floor of a few
// milliseconds, so read the median of several repetitions), and what the first screen does
// not show is built when first used.
const std::map<std::string, double> kMetas = {
    {"Seleccionar100", 1.0},  {"Arrastrar100", 1.5},     {"Teclas100", 1.5},
    {"SeleccionarTodo", 2.0}, {"ArrastrarTodo100", 2.0}, {"Arranque", 6.0},
};

// Keeps every result as it prints it, then prints Velmo beside its floor: wall time, the main
// thread's processor time (which a machine busy with other work disturbs less), the widgets
// each step repaints, and the goal with whether the processor time meets it.
class Tabla : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for its measure.
        for (const Run& r : runs) {
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred || (!mediana && r.run_type != Run::RT_Iteration) ||
                (!mediana && medianas_.count(r.run_name.str())))
                continue;
            if (mediana)
                medianas_.insert(r.run_name.str());
            const double escala = r.time_unit == benchmark::kMillisecond   ? 1.0
                                  : r.time_unit == benchmark::kMicrosecond ? 1e-3
                                                                           : 1e-6;
            tiempos_[r.run_name.str()] = {r.GetAdjustedRealTime() * escala,
                                          r.GetAdjustedCPUTime() * escala};
            if (const auto c = r.counters.find("pintados"); c != r.counters.end())
                pintados_[r.run_name.str()] = c->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-20s %10s %10s %7s   %10s %10s %7s   %15s   %s\n", "Trabajo (ms)", "Velmo",
                    "Piso", "Razón", "Velmo CPU", "Piso CPU", "Razón", "Pintados/paso", "Meta");
        for (const auto& [nombre, velmo] : tiempos_) {
            const std::size_t barra = nombre.find("/Velmo");
            if (barra == std::string::npos)
                continue;
            std::string piso = nombre;
            piso.replace(barra, 6, "/Piso");
            const auto it = tiempos_.find(piso);
            if (it == tiempos_.end())
                continue;
            std::string trabajo = nombre;
            trabajo.erase(barra, 6);
            const auto& [real, cpu] = velmo;
            const auto& [realPiso, cpuPiso] = it->second;
            std::string pintados = "-";
            if (pintados_.count(nombre) && pintados_.count(piso))
                pintados = Cifra(pintados_[nombre]) + " / " + Cifra(pintados_[piso]);
            std::string meta;
            if (const auto m = kMetas.find(trabajo); m != kMetas.end())
                meta = "<= " + Cifra(m->second) + "x " +
                       (cpu / cpuPiso <= m->second ? "cumple" : "NO CUMPLE");
            std::printf("%-20s %10.3f %10.3f %6.2fx   %10.3f %10.3f %6.2fx   %15s   %s\n",
                        trabajo.c_str(), real, realPiso, real / realPiso, cpu, cpuPiso,
                        cpu / cpuPiso, pintados.c_str(), meta.c_str());
        }
    }

private:
    static std::string Cifra(double x) {
        char texto[32];
        std::snprintf(texto, sizeof texto, "%.1f", x);
        return texto;
    }
    std::map<std::string, std::pair<double, double>> tiempos_;
    std::map<std::string, double> pintados_;
    std::set<std::string> medianas_;
};

QtMessageHandler mensajesPrevio = nullptr;

// The offscreen platform says so for every window it shows.
void FiltrarMensajes(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (texto.contains(QLatin1String("propagateSizeHints")))
        return;
    if (mensajesPrevio)
        mensajesPrevio(tipo, contexto, texto);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The grid and the rulers are the user's settings: the measures keep theirs apart.
    qputenv("XDG_CONFIG_HOME", runtime.filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);
    mensajesPrevio = qInstallMessageHandler(FiltrarMensajes);
    InstalarSustitucionesDeFuentes();
    InstalarPresentador(&Banco());
    benchmark::Initialize(&argc, argv);
    Tabla tabla;
    benchmark::RunSpecifiedBenchmarks(&tabla);
    benchmark::Shutdown();
    InstalarPresentador(nullptr);
    return 0;
}
