/*
 * Lets the user choose a font and hands it back without losing what the controls cannot express.
 * MostrarFuente keeps the given font in dada_ and loads the controls; FuenteElegida rebuilds a
 * font from dada_ and the controls, and Actualizar uses it to refresh the sample and the accept
 * button after each change. PedirFuente is the whole round trip for a TFuente, through the current
 * presenter, while PrepararFuente and LeerFuente build such a dialog and read its result. A name
 * must fit Windows-1252 to be accepted.
 */
#include "dialogs/DialogoFuente.h"

#include "dialogs/SelectorColor.h"
#include "report/Colores.h"
#include "util/Cp1252.h"
#include "util/Mensajes.h"
#include "util/Protegido.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The sizes Windows offers; any other from 1 to 1638 points can be typed.
constexpr int kTamanos[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Limits for a size that is typed; TamanoElegido lets the size the font came with through even
// outside them.
constexpr int kTamanoMinimo = 1;
constexpr int kTamanoMaximo = 1638;
// The sample stays readable in its box whatever size is chosen.
constexpr int kTamanoMaximoMuestra = 36;

// The style bits the controls decide. FuenteElegida clears just these in the given style before
// adding the chosen ones, so a new style control needs its bit added here too.
constexpr std::uint8_t kBitsEditados = fsNegrita | fsCursiva | fsSubrayado | fsTachado;

// The style list: its position gives the bold and italic bits.
constexpr std::uint8_t kEstilos[] = {0, fsCursiva, fsNegrita, fsNegrita | fsCursiva};

// The number travels as the list entry's data and the name is only what is shown, so the order of
// the table is free.
struct Alfabeto {
    std::uint8_t charset;
    const char* nombre;
};
// Windows character sets, by the names the Spanish font dialog of Windows gives them.
constexpr Alfabeto kAlfabetos[] = {
    {0, "Occidental"},
    {1, "Predeterminado"},
    {2, "Símbolo"},
    {77, "Mac"},
    {128, "Japonés"},
    {129, "Coreano"},
    {130, "Coreano (Johab)"},
    {134, "Chino simplificado"},
    {136, "Chino tradicional"},
    {161, "Griego"},
    {162, "Turco"},
    {163, "Vietnamita"},
    {177, "Hebreo"},
    {178, "Árabe"},
    {186, "Báltico"},
    {204, "Cirílico"},
    {222, "Tailandés"},
    {238, "Centroeuropeo"},
    {255, "OEM/DOS"},
};

// Templates keep font names in Windows-1252; what it cannot hold would be saved as "?".
bool NombreGuardable(const QString& nombre) {
    // Reports the refusal itself, so callers only have to stop when it returns false.
    if (CabeEnCp1252(nombre))
        return true;
    MostrarMensaje(QStringLiteral("ERROR: El nombre de fuente \"%1\" tiene caracteres que el "
                                  "formulario no puede guardar. Elija otra fuente.")
                       .arg(nombre),
                   false);
    return false;
}

// The label names its list through the buddy relation; a name of the list's own would hide
// the chosen entry from screen readers, which take a closed list's name as what it shows.
QLabel* Rotulo(const QString& texto, QWidget* campo) {
    auto* l = new QLabel(texto);
    l->setBuddy(campo);
    return l;
}

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <typename T> T* Nombrado(T* w, const char* nombre) {
    w->setObjectName(QLatin1String(nombre));
    return w;
}

} // namespace

// The widgets are created without a parent and get one when the layouts take them in. Signals are
// connected after the lists are filled, so filling them does not run Actualizar on a half-built
// dialog.
DialogoFuente::DialogoFuente(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FontDlg"));
    setWindowTitle(QStringLiteral("Fuente"));

    CboNombre = Nombrado(new QComboBox, "CboNombre");
    CboNombre->setEditable(true);
    // Typed text stays in the edit only; by default Enter would add it to the list as if it were
    // an installed face.
    CboNombre->setInsertPolicy(QComboBox::NoInsert);
    // Only faces whose names a template can keep: another would come back as another face.
    for (const QString& familia : QFontDatabase::families())
        if (CabeEnCp1252(familia))
            CboNombre->addItem(familia);
    CboNombre->lineEdit()->setMaxLength(100); // what a template keeps of a name
    CboNombre->setMinimumContentsLength(18);
    CboNombre->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    CboEstilo = Nombrado(new QComboBox, "CboEstilo");
    // The order must match kEstilos, since the position chosen here is the index used there.
    CboEstilo->addItems({QStringLiteral("Normal"), QStringLiteral("Cursiva"),
                         QStringLiteral("Negrita"), QStringLiteral("Negrita cursiva")});

    CboTamano = Nombrado(new QComboBox, "CboTamano");
    CboTamano->setEditable(true);
    CboTamano->setInsertPolicy(QComboBox::NoInsert);
    for (int t : kTamanos)
        CboTamano->addItem(QString::number(t));
    // The validator only restrains typing. A 0 gets past it and is turned down later by
    // TamanoElegido, unless the font came with that size.
    CboTamano->setValidator(new QIntValidator(0, kTamanoMaximo, CboTamano));

    auto* efectos = Nombrado(new QGroupBox(QStringLiteral("Efectos")), "GrpEfectos");
    ChkTachado = Nombrado(new QCheckBox(QStringLiteral("&Tachado")), "ChkTachado");
    ChkSubrayado = Nombrado(new QCheckBox(QStringLiteral("&Subrayado")), "ChkSubrayado");
    CboColor = Nombrado(new SelectorColor, "CboColor");
    BtnOtroColor = Nombrado(new QPushButton(QStringLiteral("&Otro...")), "BtnOtroColor");
    BtnOtroColor->setAutoDefault(false);
    BtnOtroColor->setToolTip(QStringLiteral("Elegir un color que no está en la lista"));
    auto* colEfectos = new QVBoxLayout(efectos);
    colEfectos->addWidget(ChkTachado);
    colEfectos->addWidget(ChkSubrayado);
    colEfectos->addWidget(Rotulo(QStringLiteral("&Color:"), CboColor));
    auto* filaColor = new QHBoxLayout;
    filaColor->addWidget(CboColor, 1);
    filaColor->addWidget(BtnOtroColor);
    colEfectos->addLayout(filaColor);
    colEfectos->addStretch(1);

    auto* muestra = Nombrado(new QGroupBox(QStringLiteral("Muestra")), "GrpMuestra");
    LblMuestra = Nombrado(new QLabel(QStringLiteral("AaBbYyZz")), "LblMuestra");
    LblMuestra->setAlignment(Qt::AlignCenter);
    LblMuestra->setFixedHeight(72);
    LblMuestra->setMinimumWidth(200);
    // The ignored width keeps a wide sample from stretching the dialog each time the font changes.
    LblMuestra->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    LblMuestra->setAutoFillBackground(true);
    auto* colMuestra = new QVBoxLayout(muestra);
    colMuestra->addWidget(LblMuestra);
    CboAlfabeto = Nombrado(new QComboBox, "CboAlfabeto");
    for (const Alfabeto& a : kAlfabetos)
        CboAlfabeto->addItem(QString::fromUtf8(a.nombre), int(a.charset));
    colMuestra->addWidget(Rotulo(QStringLiteral("&Alfabeto:"), CboAlfabeto));
    colMuestra->addWidget(CboAlfabeto);

    auto* botones = new QDialogButtonBox;
    BtnAceptar = Nombrado(
        botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole), "BtnAceptar");
    BtnCancelar =
        Nombrado(botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole),
                 "BtnCancelar");
    BtnAceptar->setDefault(true);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(Rotulo(QStringLiteral("&Fuente:"), CboNombre), 0, 0);
    rejilla->addWidget(Rotulo(QStringLiteral("&Estilo de fuente:"), CboEstilo), 0, 1);
    rejilla->addWidget(Rotulo(QStringLiteral("Ta&maño:"), CboTamano), 0, 2);
    rejilla->addWidget(CboNombre, 1, 0);
    rejilla->addWidget(CboEstilo, 1, 1);
    rejilla->addWidget(CboTamano, 1, 2);
    rejilla->addWidget(efectos, 2, 0);
    rejilla->addWidget(muestra, 2, 1, 1, 2);
    rejilla->addWidget(botones, 3, 0, 1, 3);
    rejilla->setColumnStretch(0, 2);

    // accept is virtual, so this connection reaches the override below, with its check of the
    // name, and not the plain QDialog one.
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(BtnOtroColor, &QPushButton::clicked, this,
            Protegido(this, &DialogoFuente::OtroColorClick));
    connect(CboNombre, &QComboBox::currentTextChanged, this,
            Protegido(this, &DialogoFuente::Actualizar));
    connect(CboTamano, &QComboBox::currentTextChanged, this,
            Protegido(this, &DialogoFuente::Actualizar));
    connect(CboEstilo, &QComboBox::currentIndexChanged, this,
            Protegido(this, &DialogoFuente::Actualizar));
    connect(CboAlfabeto, &QComboBox::currentIndexChanged, this,
            Protegido(this, &DialogoFuente::Actualizar));
    connect(ChkTachado, &QCheckBox::toggled, this, Protegido(this, &DialogoFuente::Actualizar));
    connect(ChkSubrayado, &QCheckBox::toggled, this, Protegido(this, &DialogoFuente::Actualizar));
    connect(CboColor, &SelectorColor::ColorCambiado, this,
            Protegido(this, &DialogoFuente::Actualizar));

    // Puts the controls in a consistent state even if no font is given afterwards; PrepararFuente
    // then calls it again with the real one.
    MostrarFuente(dada_);
}

void DialogoFuente::MostrarFuente(const DatosFuente& fuente) {
    dada_ = fuente;
    // Without the blockers each setter would run Actualizar while some controls still held the
    // previous font. The single call at the end does it once, with everything loaded.
    const QSignalBlocker b1(CboNombre), b2(CboTamano), b3(CboEstilo), b4(CboAlfabeto),
        b5(ChkTachado), b6(ChkSubrayado), b7(CboColor);
    // The name as given, also one that no installed face has: only the text is set.
    const int nombre = CboNombre->findText(fuente.nombre, Qt::MatchFixedString);
    // The index goes first because selecting an entry overwrites the edit text. The search ignores
    // case, so "arial" selects "Arial" and the next line restores the given spelling; an unknown
    // name gives -1, which clears the selection.
    CboNombre->setCurrentIndex(nombre);
    CboNombre->setEditText(fuente.nombre);
    // Other bits are masked off so that an underlined italic still matches the italic entry. The
    // four entries cover every combination of the two bits, so the search always finds one.
    const std::uint8_t negritaCursiva = fuente.estilo & (fsNegrita | fsCursiva);
    CboEstilo->setCurrentIndex(
        int(std::find(std::begin(kEstilos), std::end(kEstilos), negritaCursiva) -
            std::begin(kEstilos)));
    // The same order as for the name: a size of 13 is not in the list, gives -1, and is then
    // written as text.
    CboTamano->setCurrentIndex(CboTamano->findText(QString::number(fuente.tamano)));
    CboTamano->setEditText(QString::number(fuente.tamano));
    ChkSubrayado->setChecked(fuente.estilo & fsSubrayado);
    ChkTachado->setChecked(fuente.estilo & fsTachado);
    CboColor->SetColor(fuente.color);
    int alfabeto = CboAlfabeto->findData(int(fuente.charset));
    if (alfabeto < 0) {
        // A set the list does not name is offered as it is, so it can be kept.
        CboAlfabeto->addItem(QStringLiteral("Juego de caracteres %1").arg(fuente.charset),
                             int(fuente.charset));
        // The new entry was appended, so it is the last one. Skipping it would leave no selection,
        // and FuenteElegida would read the missing data as 0.
        alfabeto = CboAlfabeto->count() - 1;
    }
    CboAlfabeto->setCurrentIndex(alfabeto);
    Actualizar();
}

// The size in the box, or none when it cannot be used: "12" gives 12, while an empty text, "0" or
// "2000" gives none. A font that came with 2000 still gives 2000 as long as the text is not
// changed. Actualizar relies on the empty result to disable the accept button.
std::optional<int> DialogoFuente::TamanoElegido() const {
    const QString texto = CboTamano->currentText().trimmed();
    // Left as it came, a size is given back whatever it is.
    if (texto == QString::number(dada_.tamano))
        return dada_.tamano;
    bool ok = false;
    const int tamano = texto.toInt(&ok);
    if (ok && tamano >= kTamanoMinimo && tamano <= kTamanoMaximo)
        return tamano;
    return std::nullopt;
}

// Starts from a copy of the given font and replaces what the controls show. It can be called at
// any moment, also while a size is half typed, because each unreadable value has a fallback.
DatosFuente DialogoFuente::FuenteElegida() const {
    DatosFuente f = dada_;
    // A name typed with blanks around it names the same face; the given one stays exact.
    const QString nombre = CboNombre->currentText();
    f.nombre = nombre == dada_.nombre ? nombre : nombre.trimmed();
    // An unusable size falls back to the given one, so the sample can still be drawn; the dialog
    // cannot be accepted in that state, as the button is disabled.
    f.tamano = TamanoElegido().value_or(dada_.tamano);
    // The clamp turns the -1 of a list without a selection into 0, the normal style, instead of
    // reading outside the array. Position 3 gives bold and italic together.
    std::uint8_t estilo = kEstilos[std::clamp(CboEstilo->currentIndex(), 0, 3)];
    if (ChkSubrayado->isChecked())
        estilo |= fsSubrayado;
    if (ChkTachado->isChecked())
        estilo |= fsTachado;
    // Bits the dialog has no control for stay as they came.
    f.estilo = std::uint8_t((dada_.estilo & ~kBitsEditados) | estilo);
    f.color = CboColor->Color();
    // The charset number comes from the entry's data, not its position: the third entry gives 2,
    // but the fourth gives 77.
    f.charset = std::uint8_t(CboAlfabeto->currentData().toInt());
    return f;
}

void DialogoFuente::Actualizar() {
    const DatosFuente f = FuenteElegida();
    // The name is trimmed here as well because FuenteElegida leaves a given name untouched, and
    // one made only of blanks must not count as a name.
    BtnAceptar->setEnabled(!f.nombre.trimmed().isEmpty() && TamanoElegido().has_value());
    TFuente muestra = DeDatosFuente(f);
    // Limits only the copy used for drawing: a chosen size of 72 is shown at 36 but returned as
    // 72.
    muestra.Tamano = std::clamp(muestra.Tamano, kTamanoMinimo, kTamanoMaximoMuestra);
    LblMuestra->setFont(FuenteQt(muestra));
    // The sample is drawn on white, whatever the desktop theme, so the chosen text colour is seen
    // as on paper.
    QPalette paleta = LblMuestra->palette();
    paleta.setColor(QPalette::WindowText, ColorQt(f.color));
    paleta.setColor(QPalette::Window, Qt::white);
    LblMuestra->setPalette(paleta);
}

void DialogoFuente::accept() {
    // When the name is refused the dialog stays open with everything as typed, so the user can
    // correct it.
    if (NombreGuardable(FuenteElegida().nombre))
        QDialog::accept();
}

void DialogoFuente::OtroColorClick() {
    // open returns at once, so the dialog must live on the heap; it deletes itself on closing. The
    // colour arrives later through colorSelected, which is emitted only when the user confirms, so
    // cancelling leaves the list as it was.
    auto* dialogo = new QColorDialog(ColorQt(CboColor->Color()), this);
    dialogo->setObjectName(QStringLiteral("DlgOtroColor"));
    dialogo->setWindowTitle(QStringLiteral("Color"));
    dialogo->setOption(QColorDialog::DontUseNativeDialog);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialogo, &QColorDialog::colorSelected, this,
            Protegido(this, [this](const QColor& color) { CboColor->SetColor(ColorDeQt(color)); }));
    dialogo->open();
}

DatosFuente ADatosFuente(const TFuente& f) {
    // The values are passed by position, here and in DeDatosFuente. Size, colour, style and
    // charset are all numeric, so a change in the order of the fields could mix them up without a
    // compile error.
    return DatosFuente{f.Nombre, f.Tamano, f.Color, f.Estilo, f.Charset};
}

TFuente DeDatosFuente(const DatosFuente& d) {
    return TFuente{d.nombre, d.tamano, d.color, d.estilo, d.charset};
}

std::unique_ptr<DialogoFuente> PrepararFuente(const DatosFuente& fuente) {
    // Created without a parent, so the returned pointer is the sole owner.
    auto dialogo = std::make_unique<DialogoFuente>();
    dialogo->MostrarFuente(fuente);
    return dialogo;
}

bool LeerFuente(const DialogoFuente& dialogo, DatosFuente& fuente) {
    // On cancel fuente keeps the value the caller put in it.
    if (dialogo.result() != QDialog::Accepted)
        return false;
    fuente = dialogo.FuenteElegida();
    return true;
}

bool PedirFuente(TFuente& fuente) {
    // The presenter works on a copy, so fuente changes only once the answer has been accepted and
    // its name checked.
    DatosFuente datos = ADatosFuente(fuente);
    ReinstalarGanchoTeclas();
    // Whatever dialog answered, a name the template cannot keep is not taken.
    const bool aceptado = PresentadorActual().Fuente(datos) && NombreGuardable(datos.nombre);
    // Runs for a cancelled dialog too, and after the message NombreGuardable may have shown; that
    // is why the result is kept in aceptado rather than returned directly.
    ReinstalarGanchoTeclas();
    if (aceptado)
        fuente = DeDatosFuente(datos);
    return aceptado;
}
