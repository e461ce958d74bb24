#pragma once
// Reading a data file one document at a time, so that a batch of any size costs the memory
// of one document. A data file is one JSON object (one document), a JSON array of objects,
// or JSON Lines: one object a line, as programs write them as they go. JSON Lines is known
// by the extension ".jsonl" (or ".ndjson"), or by a first line that holds a whole object
// with more text after it.
//
// A document is parsed when it is asked for, never before: an error further on stops the
// run when it is reached, with its line and column in the file. A key given twice in one
// object is a warning (the last value holds, as JSON readers do). A number with decimals or
// an exponent, or a whole number too long for 64 bits, keeps its digits as written: the
// parser would hold it as a binary double, whose digits are not always those of the file.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;

// One document larger than this is refused: it would be read whole into memory.
inline constexpr qint64 kMaximoDocumento = 256LL * 1024 * 1024;

// A string that stands for a number kept as written: this character, then the number as the
// file wrote it (JSON's form: sign, digits, decimals, exponent). Private use: no text of a
// data file carries it.
inline constexpr char16_t kNumeroEscrito = u'\uE000';

class TLectorDatos {
public:
    enum class TPaso { Documento, Fin, Error };

    // Reads from a device open for reading, which must outlive the reader. Lineas: JSON
    // Lines from the start, whatever the content looks like.
    explicit TLectorDatos(QIODevice& entrada, bool lineas = false);
    // Opens a file; a reader that fails its first step with the file's error when it cannot
    // be read.
    explicit TLectorDatos(const QString& archivo);
    ~TLectorDatos();
    TLectorDatos(const TLectorDatos&) = delete;
    TLectorDatos& operator=(const TLectorDatos&) = delete;

    // The next document: its object, and its warnings (without a document number).
    TPaso Siguiente(QJsonObject& documento, QStringList& avisos);
    // The next document's text, not parsed: to count a batch or pass over documents.
    TPaso SiguienteTexto(QByteArray& texto);
    // After a document: whether none follows. Reads ahead over blanks only.
    bool Ultimo();

    // "línea L, columna C: what is wrong", or "documento N: ..." for a document that is not
    // an object; for a file, its name first.
    const QString& Error() const { return error_; }
    int Numero() const { return numero_; } // of the last document given, from 1
    // Where the last document given starts and ends in the file, in bytes, and its line and
    // column: LeerDocumento reads it again from there.
    qint64 Inicio() const { return inicio_; }
    qint64 Final() const { return final_; }
    int Linea() const { return lineaInicio_; }
    int Columna() const { return columnaInicio_; }
    qint64 Leidos() const; // bytes taken from the device so far
    qint64 Tamano() const; // of the device, for a progress; 0 when unknown

private:
    enum class TModo { Inicio, Lista, Lineas, Unico, Terminado };

    int Mirar();
    void Avanzar();
    void SaltarBlancos(bool saltosDeLinea = true);
    bool Llenar();
    TPaso Fallar(const QString& error);
    TPaso FallarAqui(const QString& que);
    TPaso LeerObjeto(QByteArray& texto);
    TPaso LeerLinea(QByteArray& texto);
    TPaso Empezar();

    std::unique_ptr<QIODevice> propio_;
    QIODevice* entrada_;
    QString nombre_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qint64 base_ = 0; // file offset of buffer_[0]
    bool finArchivo_ = false;
    bool enDocumento_ = false; // its text, from inicio_, must stay in the buffer
    int linea_ = 1;
    int columna_ = 1;
    TModo modo_ = TModo::Inicio;
    bool empezado_ = false;
    int numero_ = 0;
    qint64 inicio_ = 0;
    qint64 final_ = 0;
    int lineaInicio_ = 1;
    int columnaInicio_ = 1;
    QString error_;
};

// Parses one document's text as the reader gave it; Linea and Columna place its first
// character in the file, for the error. False with Error set when it is not a JSON object.
bool LeerDocumentoDatos(const QByteArray& texto, int linea, int columna, QJsonObject& documento,
                        QStringList& avisos, QString& error);

// Every document of a data file held in memory, for small inputs and tests: false for text
// that is not a data file, with Error as the reader says it.
bool LeerLoteDatos(const QByteArray& json, std::vector<QJsonObject>& documentos, QString& error);
