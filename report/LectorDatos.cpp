/*
 * Splits a stream of JSON into documents and parses them one at a time, so a list, a lone object
 * or one object per line can be read without holding the whole input in memory. Bytes enter
 * buffer_ through Llenar(), are looked at with Mirar() and consumed with Avanzar() or
 * SaltarBlancos(), which also keep the line and column. SiguienteTexto() uses modo_ to cut out the
 * next document's text, and Siguiente() passes it to LeerDocumentoDatos() with its starting place,
 * so faults are reported in the file's own coordinates. The first error is kept and ends the
 * reading.
 */
#include "report/LectorDatos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Bytes asked of the device per read, 1 MiB; buffer_ grows past this only while a document longer
// than it is being held.
constexpr qint64 kTrozo = 1 << 20;

// The parser's own texts are English; the user reads Spanish.
QString ErrorJson(QJsonParseError::ParseError e) {
    switch (e) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("se espera \",\" o \"}\"");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("falta \":\" después de una clave");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("se espera \",\" o \"]\"");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("falta una \",\" entre dos valores");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("valor no válido");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("el texto termina dentro de un número");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("número no válido");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("secuencia de escape no válida");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("texto que no es UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("falta cerrar un texto con comillas");
    case QJsonParseError::MissingObject:
        return QStringLiteral("se espera un objeto");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("demasiados niveles anidados");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("documento demasiado grande");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("hay más texto después del final");
    default:
        return QStringLiteral("JSON no válido");
    }
}

QString Posicion(int linea, int columna) {
    return QStringLiteral("línea %1, columna %2: ").arg(linea).arg(columna);
}

// Line and column, both from 1, of the character where the parser stopped, counted from a
// text that starts at Linea, Columna of the file; the column counts characters. The parser's
// offset lies one past it.
std::pair<int, int> LineaColumna(const QByteArray& texto, qsizetype desplazamiento, int linea,
                                 int columna) {
    // The clamp covers an offset of 0 and one past the end, so a fault at either edge of the text
    // still gets a place.
    desplazamiento = std::clamp<qsizetype>(desplazamiento - 1, 0, texto.size());
    // At the first byte of its character.
    while (desplazamiento > 0 && desplazamiento < texto.size() &&
           (uchar(texto[desplazamiento]) & 0xC0) == 0x80)
        --desplazamiento;
    const QByteArrayView antes(texto.constData(), desplazamiento);
    const int saltos = int(antes.count('\n'));
    const qsizetype inicio = antes.lastIndexOf('\n') + 1;
    const int caracteres = int(QString::fromUtf8(antes.sliced(inicio)).size());
    return {linea + saltos, saltos == 0 ? columna + caracteres : caracteres + 1};
}

// Tells a JSON value of the wrong kind from text that is no value at all, so the message can
// differ. '{' is left out because the caller has already dealt with objects.
bool EmpiezaValor(int c) {
    return c == '"' || c == '[' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' ||
           c == 'n';
}

// Undoes the escapes of a key taken raw from between its quotes by parsing it as the one string of
// a list; a key the parser refuses comes out empty.
QString ClaveLegible(const QByteArray& cruda) {
    if (!cruda.contains('\\'))
        return QString::fromUtf8(cruda);
    const QJsonDocument d = QJsonDocument::fromJson('[' + ('"' + cruda + '"') + ']');
    return d.array().at(0).toString();
}

// Whether a token is a number in JSON's own form, and so one the parser takes as long as it
// is within a double's range; Entero when it has neither decimals nor an exponent.
bool NumeroJson(QByteArrayView t, bool& entero) {
    // Walks the token by JSON's grammar and succeeds only if it is used up: "012" stops after its
    // 0 and fails, "-" fails for want of digits, "1.50" passes with entero false. The value of
    // entero counts only when the result is true.
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digitos = [&] {
        const qsizetype desde = i;
        while (i < n && std::isdigit(uchar(t[i])))
            ++i;
        return i - desde;
    };
    if (i < n && t[i] == '-')
        ++i;
    if (i < n && t[i] == '0')
        ++i;
    else if (digitos() == 0)
        return false;
    entero = true;
    if (i < n && t[i] == '.') {
        ++i;
        entero = false;
        if (digitos() == 0)
            return false;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        entero = false;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (digitos() == 0)
            return false;
    }
    return i == n;
}

// What the parser does not say: keys given twice (it keeps the last silently), and numbers
// whose digits it would not keep (with decimals or an exponent, or whole beyond 64 bits: it
// holds them as doubles). Returns the places of such numbers, each one the parser accepts.
std::vector<std::pair<qsizetype, qsizetype>> Revisar(const QByteArray& t, QStringList& avisos) {
    // One open object or list. A frame is pushed at its opening bracket and popped at its closing
    // one, so the top of the stack is the innermost container.
    struct TMarco {
        bool Objeto = false;
        bool EsperaClave = false;
        int Elementos = 0;      // of a list: how many came before the current one
        int Indice = -1;        // in the list above, or -1
        QByteArray Clave;       // current key of an object
        QByteArray ClaveArriba; // under which key of the object above
        QSet<QByteArray> Claves;
    };
    std::vector<TMarco> pila;
    // Start and length of each number, in the order of the text; LeerDocumentoDatos() relies on
    // that order to copy the stretches between them.
    std::vector<std::pair<qsizetype, qsizetype>> escritos;
    // The text has not been parsed yet and may be malformed, so this scan reports no syntax
    // faults: it passes over what it does not understand and leaves the verdict to the parser.
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = t[i];
        if (c == '"') {
            const qsizetype inicio = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. Brackets, commas and digits inside strings are thereby never seen by the
            // branches below.
            for (++i; i < n && t[i] != '"'; ++i)
                if (t[i] == '\\')
                    ++i;
            // In an object a string is a key only after '{' or ','; once it is taken, the strings
            // that follow are values until the next comma.
            if (!pila.empty() && pila.back().Objeto && pila.back().EsperaClave) {
                TMarco& m = pila.back();
                m.Clave = t.mid(inicio, i - inicio);
                m.EsperaClave = false;
                if (m.Claves.contains(m.Clave)) {
                    QString aviso = u'"' + ClaveLegible(m.Clave) +
                                    QStringLiteral("\" se da más de una vez: vale el último valor");
                    // Inside a row of "Renglones", the row says where.
                    if (pila.size() == 3 && !pila[1].Objeto && pila[1].ClaveArriba == "Renglones")
                        aviso = QStringLiteral("renglón %1: ").arg(m.Indice + 1) + aviso;
                    // The same key given three times in one object brings a single notice.
                    if (!avisos.contains(aviso))
                        avisos.append(aviso);
                } else {
                    m.Claves.insert(m.Clave);
                }
            }
        } else if (c == '{' || c == '[') {
            TMarco m;
            m.Objeto = c == '{';
            m.EsperaClave = m.Objeto;
            // The new frame remembers how its parent refers to it, by key or by place in the list;
            // the notice above uses this to recognise a row of "Renglones" and number it.
            if (!pila.empty()) {
                if (pila.back().Objeto)
                    m.ClaveArriba = pila.back().Clave;
                else
                    m.Indice = pila.back().Elementos;
            }
            pila.push_back(std::move(m));
        } else if (c == '}' || c == ']') {
            if (!pila.empty())
                pila.pop_back();
        } else if (c == ',') {
            if (!pila.empty()) {
                if (pila.back().Objeto)
                    pila.back().EsperaClave = true;
                else
                    ++pila.back().Elementos;
            }
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes every character a number could hold, so something like "1-2" is one token,
            // which NumeroJson() then refuses whole instead of its parts being taken for two
            // numbers.
            const qsizetype inicio = i;
            while (i + 1 < n &&
                   (std::isdigit(uchar(t[i + 1])) || t[i + 1] == '.' || t[i + 1] == 'e' ||
                    t[i + 1] == 'E' || t[i + 1] == '+' || t[i + 1] == '-'))
                ++i;
            const QByteArrayView numero(t.constData() + inicio, i - inicio + 1);
            // Where a key is due a number is an error: written as a string it would be a key.
            const bool clave = !pila.empty() && pila.back().Objeto && pila.back().EsperaClave;
            bool entero = false;
            if (clave || !NumeroJson(numero, entero))
                continue;
            // A whole number of 64 bits the parser keeps exactly.
            if (entero && numero.size() < 19)
                continue;
            bool cabe = false;
            if (entero) {
                (void)numero.toLongLong(&cabe);
                if (cabe)
                    continue;
            }
            // One out of a double's range is refused by the parser, and so stays refused.
            (void)numero.toDouble(&cabe);
            if (cabe)
                escritos.emplace_back(inicio, numero.size());
        }
    }
    return escritos;
}

} // namespace

// The arguments linea and columna say where texto starts in the file. On success documento is set
// and the notices are appended to avisos; on failure only error is written.
bool LeerDocumentoDatos(const QByteArray& texto, int linea, int columna, QJsonObject& documento,
                        QStringList& avisos, QString& error) {
    // Kept apart until the document is accepted, so a refused one adds no notices to the caller's
    // list.
    QStringList propios;
    const auto escritos = Revisar(texto, propios);
    QJsonParseError e{};
    QJsonDocument d;
    if (!escritos.empty()) {
        // Such a number goes as a string the field's text recognises, with its digits. Each
        // one stands where a value may, so the text parses exactly when the file's does.
        QByteArray escrito;
        escrito.reserve(texto.size() + qsizetype(escritos.size()) * 6);
        qsizetype desde = 0;
        for (const auto& [inicio, largo] : escritos) {
            escrito.append(texto.constData() + desde, inicio - desde);
            // Writes the six characters of a JSON escape, which the parser turns into the single
            // private-use character U+E000 before the digits. A value 1.10 thus arrives as that
            // mark followed by "1.10", its final zero kept. The escape takes exactly four
            // hexadecimal digits, so the number's own are not drawn into it.
            escrito += "\"\\ue000";
            escrito.append(texto.constData() + inicio, largo);
            escrito += '"';
            desde = inicio + largo;
        }
        escrito.append(texto.constData() + desde, texto.size() - desde);
        d = QJsonDocument::fromJson(escrito, &e);
    }
    // A fault is placed in the file's own text.
    if (escritos.empty() || e.error != QJsonParseError::NoError)
        d = QJsonDocument::fromJson(texto, &e);
    if (e.error != QJsonParseError::NoError) {
        const auto [l, c] = LineaColumna(texto, e.offset, linea, columna);
        error = Posicion(l, c) + ErrorJson(e.error);
        return false;
    }
    // Reached by a line of JSON Lines that is valid JSON but holds a list, such as [1]. The place
    // given is where the text starts.
    if (!d.isObject()) {
        error = Posicion(linea, columna) + QStringLiteral("se espera un objeto");
        return false;
    }
    documento = d.object();
    avisos += propios;
    return true;
}

// Keeps only a pointer: entrada must stay alive, and be open for reading, as long as the reader is
// used. With lineas true the format is not worked out from the first character.
TLectorDatos::TLectorDatos(QIODevice& entrada, bool lineas) : entrada_(&entrada) {
    if (lineas)
        modo_ = TModo::Lineas;
}

// A constructor cannot return a failure, so a file that cannot be opened leaves error_ set and the
// first call for a document returns Error. The suffixes jsonl and ndjson, in any case, choose one
// object per line; for other names Empezar() decides from the content.
TLectorDatos::TLectorDatos(const QString& archivo) {
    nombre_ = QDir::toNativeSeparators(archivo);
    auto f = std::make_unique<QFile>(archivo);
    const QString sufijo = QFileInfo(archivo).suffix().toLower();
    if (sufijo == u"jsonl" || sufijo == u"ndjson")
        modo_ = TModo::Lineas;
    if (!QFileInfo(archivo).isFile() || !f->open(QIODevice::ReadOnly)) {
        error_ = nombre_ + QStringLiteral(": no se puede leer");
        modo_ = TModo::Terminado;
    }
    // Taken before the move; the QFile itself stays where it is, so the pointer remains good while
    // propio_ owns it.
    entrada_ = f.get();
    propio_ = std::move(f);
}

TLectorDatos::~TLectorDatos() = default;

// Offset in the input of the next unread byte: base_ is the offset of the first byte of buffer_,
// pos_ the place within it.
qint64 TLectorDatos::Leidos() const {
    return base_ + pos_;
}

// Gives 0 when the size cannot be known, as for a sequential device, so a caller working out
// progress must not divide by it unchecked.
qint64 TLectorDatos::Tamano() const {
    return entrada_ && !entrada_->isSequential() ? entrada_->size() : 0;
}

// Adds one more read to buffer_ after dropping what is no longer needed. It may move the buffer
// and change pos_, so pointers and indexes into buffer_ do not outlive a call; absolute offsets
// such as inicio_ do.
bool TLectorDatos::Llenar() {
    if (finArchivo_ || !entrada_ || !entrada_->isOpen())
        return false;
    // Only a document being read is needed whole; what lies behind it, blank space between
    // documents included, is never read again.
    const qsizetype guardar =
        enDocumento_ ? std::max<qint64>(0, std::min<qint64>(pos_, inicio_ - base_)) : pos_;
    // Here guardar is the number of bytes dropped from the front. With base_ 0, pos_ 1048576 and a
    // document begun at 1000000, it is 1000000: base_ becomes 1000000, pos_ 48576, and their sum
    // stays the same.
    if (guardar > 0) {
        buffer_.remove(0, guardar);
        base_ += guardar;
        pos_ -= guardar;
    }
    const qsizetype antes = buffer_.size();
    // Room is made for a whole chunk first, then cut back to the bytes that came; a negative
    // result counts as none.
    buffer_.resize(antes + kTrozo);
    const qint64 leidos = entrada_->read(buffer_.data() + antes, kTrozo);
    buffer_.resize(antes + std::max<qint64>(0, leidos));
    if (leidos <= 0) {
        finArchivo_ = true;
        return false;
    }
    return true;
}

// The next byte as 0 to 255 without consuming it, or -1 at the end. Going through uchar keeps a
// byte of 0xFF from looking like the end.
int TLectorDatos::Mirar() {
    if (pos_ >= buffer_.size() && !Llenar())
        return -1;
    return uchar(buffer_[pos_]);
}

// Call it only after Mirar() has returned something other than -1, which guarantees a byte at
// pos_. Continuation bytes of UTF-8 leave the column alone, so "ñ", two bytes long, counts as one.
void TLectorDatos::Avanzar() {
    const uchar c = uchar(buffer_[pos_++]);
    if (c == '\n') {
        ++linea_;
        columna_ = 1;
    } else if ((c & 0xC0) != 0x80) {
        ++columna_;
    }
}

void TLectorDatos::SaltarBlancos(bool saltosDeLinea) {
    // Over the buffer at once: files may hold gigabytes of blank space.
    while (Mirar() != -1) {
        // Taken again on each turn, because Mirar() may have refilled the buffer and moved its
        // data.
        const char* datos = buffer_.constData();
        const qsizetype fin = buffer_.size();
        qsizetype i = pos_;
        for (; i < fin; ++i) {
            const char c = datos[i];
            if (c == '\n') {
                if (!saltosDeLinea)
                    break;
                ++linea_;
                columna_ = 1;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++columna_;
            } else {
                break;
            }
        }
        // Stored before the next Mirar(), which decides from pos_ whether to refill. If the blanks
        // reached the end of the buffer the loop goes on with the next chunk.
        pos_ = i;
        if (i < fin)
            return;
    }
}

// Emptying the mode and setting error_ together make the failure final: later calls to
// SiguienteTexto() return Error at once. Returning the step lets callers fail in a single
// statement.
TLectorDatos::TPaso TLectorDatos::Fallar(const QString& error) {
    error_ = nombre_.isEmpty() ? error : nombre_ + QStringLiteral(": ") + error;
    modo_ = TModo::Terminado;
    return TPaso::Error;
}

TLectorDatos::TPaso TLectorDatos::FallarAqui(const QString& que) {
    return Fallar(Posicion(linea_, columna_) + que);
}

TLectorDatos::TPaso TLectorDatos::Empezar() {
    SaltarBlancos();
    const int c = Mirar();
    // The '[' is consumed here, but the '{' is left for LeerObjeto(), whose depth count must start
    // with it. The Documento returned at the end means only that reading can go on.
    if (c == '[') {
        Avanzar();
        modo_ = TModo::Lista;
    } else if (c == '{') {
        modo_ = TModo::Unico;
    } else if (c == -1) {
        return Fallar(QStringLiteral("el archivo no tiene ningún documento"));
    } else {
        return FallarAqui(QStringLiteral("se espera un objeto o una lista de objetos"));
    }
    return TPaso::Documento;
}

TLectorDatos::TPaso TLectorDatos::LeerObjeto(QByteArray& texto) {
    // While this is set Llenar() keeps everything from inicio_ on; it goes back to its former
    // value on every return, errors included.
    const QScopedValueRollback<bool> enDocumento(enDocumento_, true);
    // An absolute offset, since places within buffer_ shift whenever Llenar() drops its front.
    inicio_ = base_ + pos_;
    lineaInicio_ = linea_;
    columnaInicio_ = columna_;
    // Both kinds of bracket share one count, and those inside strings are passed over: in
    // {"a":"}"} only the last brace brings it to 0. A mismatched pair such as {"a":1] also ends
    // the text here, and the parser then refuses it.
    int profundidad = 0;
    bool enTexto = false;
    bool escape = false;
    for (;;) {
        const int c = Mirar();
        if (c == -1) {
            // Cut short: the parser says what is missing, and where.
            texto = buffer_.mid(inicio_ - base_);
            QJsonObject nada;
            QStringList avisos;
            QString error;
            if (LeerDocumentoDatos(texto, lineaInicio_, columnaInicio_, nada, avisos, error))
                return FallarAqui(QStringLiteral("se espera \",\" o \"}\""));
            return Fallar(error);
        }
        Avanzar();
        if (enTexto) {
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                enTexto = false;
        } else if (c == '"') {
            enTexto = true;
        } else if (c == '{' || c == '[') {
            ++profundidad;
        } else if ((c == '}' || c == ']') && --profundidad == 0) {
            break;
        }
        // Checked as the bytes go by, so a bracket never closed cannot make the buffer grow
        // without bound. The message adds 1 because numero_ counts only documents already
        // completed.
        if (base_ + pos_ - inicio_ > kMaximoDocumento)
            return Fallar(QStringLiteral("documento %1: demasiado grande (más de %2 MB)")
                              .arg(numero_ + 1)
                              .arg(kMaximoDocumento / (1024 * 1024)));
    }
    final_ = base_ + pos_;
    texto = buffer_.mid(inicio_ - base_, final_ - inicio_);
    ++numero_;
    return TPaso::Documento;
}

// Entered with the blanks skipped, so the text is never empty and blank lines are not counted as
// documents. The line break stays unread for the next SaltarBlancos(). The content is not looked
// at here: any line is handed on as a document.
TLectorDatos::TPaso TLectorDatos::LeerLinea(QByteArray& texto) {
    const QScopedValueRollback<bool> enDocumento(enDocumento_, true);
    inicio_ = base_ + pos_;
    lineaInicio_ = linea_;
    columnaInicio_ = columna_;
    for (int c = Mirar(); c != -1 && c != '\n'; c = Mirar()) {
        Avanzar();
        if (base_ + pos_ - inicio_ > kMaximoDocumento)
            return Fallar(QStringLiteral("línea %1: demasiado larga (más de %2 MB)")
                              .arg(lineaInicio_)
                              .arg(kMaximoDocumento / (1024 * 1024)));
    }
    final_ = base_ + pos_;
    texto = buffer_.mid(inicio_ - base_, final_ - inicio_);
    // Lines ended by CR LF leave the CR at the end of the text.
    if (texto.endsWith('\r'))
        texto.chop(1);
    ++numero_;
    return TPaso::Documento;
}

TLectorDatos::TPaso TLectorDatos::SiguienteTexto(QByteArray& texto) {
    if (!error_.isEmpty())
        return TPaso::Error;
    // Done on the first call only. Mirar() has to come first, as it loads the chunk in which the
    // mark is looked for; the mark is stepped over through pos_ alone so that it does not count as
    // a column.
    if (!empezado_) {
        empezado_ = true;
        // A byte-order mark some editors write goes unseen.
        if (Mirar() == 0xEF && buffer_.mid(pos_, 3) == "\xEF\xBB\xBF")
            pos_ += 3;
        if (modo_ == TModo::Inicio && Empezar() == TPaso::Error)
            return TPaso::Error;
    }
    switch (modo_) {
    case TModo::Lista: {
        SaltarBlancos();
        int c = Mirar();
        // From the second document on, a comma or the closing bracket must come first. After a
        // comma c is read again, so in [{},] the ']' is no longer a valid end and falls through to
        // the error below.
        if (numero_ > 0) {
            if (c == ']') {
                // What follows the list is checked only now, when its documents have already been
                // handed out: a caller can tell that the input was sound to its end only by
                // reading until Fin.
                Avanzar();
                modo_ = TModo::Terminado;
                SaltarBlancos();
                if (Mirar() != -1)
                    return FallarAqui(QStringLiteral("hay más texto después del final"));
                return TPaso::Fin;
            }
            if (c != ',')
                return FallarAqui(QStringLiteral("se espera \",\" o \"]\""));
            Avanzar();
            SaltarBlancos();
            c = Mirar();
        } else if (c == ']') {
            return Fallar(QStringLiteral("la lista no tiene ningún documento"));
        }
        if (c == '{')
            return LeerObjeto(texto);
        // A value such as 5 or "x" is reported by its document number; anything else that cannot
        // begin a value is reported by line and column.
        if (c != ']' && EmpiezaValor(c))
            return Fallar(QStringLiteral("documento %1: se espera un objeto").arg(numero_ + 1));
        return FallarAqui(c == -1 ? QStringLiteral("se espera \",\" o \"]\"")
                                  : QStringLiteral("valor no válido"));
    }
    case TModo::Unico: {
        const TPaso paso = LeerObjeto(texto);
        if (paso != TPaso::Documento)
            return paso;
        // One object on the first line with more after it: JSON Lines.
        SaltarBlancos(false);
        // After {"a":1} and a line break the next call reads lines; if nothing follows, it finds
        // the end and returns Fin. An object spread over several lines, or followed by something
        // on its own line, goes to Terminado, where any further text is an error.
        if (!texto.contains('\n') && Mirar() == '\n')
            modo_ = TModo::Lineas;
        else
            modo_ = TModo::Terminado;
        return paso;
    }
    case TModo::Lineas: {
        SaltarBlancos();
        if (Mirar() == -1) {
            modo_ = TModo::Terminado;
            // Tells an input with nothing but blanks, which is an error, from the ordinary end
            // after the last line.
            if (numero_ == 0)
                return Fallar(QStringLiteral("el archivo no tiene ningún documento"));
            return TPaso::Fin;
        }
        return LeerLinea(texto);
    }
    case TModo::Terminado:
        // After a single object only blanks may follow.
        SaltarBlancos();
        if (Mirar() != -1)
            return FallarAqui(QStringLiteral("hay más texto después del final"));
        return TPaso::Fin;
    // Not reached in practice: Empezar() has by now changed the mode or failed.
    case TModo::Inicio:
        break;
    }
    return TPaso::Fin;
}

// Looks ahead without taking a document; the blanks it consumes would be skipped by the next read
// anyway. Before the first read it returns false unless there is an error. True does not promise a
// clean end: text after a list's ']' is found only by the next SiguienteTexto().
bool TLectorDatos::Ultimo() {
    if (!error_.isEmpty())
        return true;
    SaltarBlancos();
    const int c = Mirar();
    switch (modo_) {
    case TModo::Lista:
        return c == ']';
    case TModo::Lineas:
    case TModo::Terminado:
        return c == -1;
    default:
        return false;
    }
}

TLectorDatos::TPaso TLectorDatos::Siguiente(QJsonObject& documento, QStringList& avisos) {
    QByteArray texto;
    const TPaso paso = SiguienteTexto(texto);
    if (paso != TPaso::Documento)
        return paso;
    QString error;
    // A document that does not parse ends the whole reading, even in JSON Lines, where the
    // following lines could still be separated.
    if (!LeerDocumentoDatos(texto, lineaInicio_, columnaInicio_, documento, avisos, error))
        return Fallar(error);
    return TPaso::Documento;
}

// All or nothing: on any failure documentos is left empty and error says why. Notices about
// repeated keys are dropped here.
bool LeerLoteDatos(const QByteArray& json, std::vector<QJsonObject>& documentos, QString& error) {
    documentos.clear();
    // QBuffer needs a QByteArray it may modify, and json is const; the copy shares its data. It is
    // declared before the buffer and the reader so that it outlives both.
    QByteArray copia = json;
    QBuffer entrada(&copia);
    entrada.open(QIODevice::ReadOnly);
    TLectorDatos lector(entrada);
    for (;;) {
        QJsonObject documento;
        QStringList avisos;
        switch (lector.Siguiente(documento, avisos)) {
        case TLectorDatos::TPaso::Documento:
            documentos.push_back(std::move(documento));
            break;
        case TLectorDatos::TPaso::Fin:
            return true;
        case TLectorDatos::TPaso::Error:
            documentos.clear();
            error = lector.Error();
            return false;
        }
    }
}
