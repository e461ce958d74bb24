#pragma once
// The warnings of a batch, gathered for a person to read: a warning given by many documents
// is one line with the number of documents that gave it ("en 20 000 documentos: …"), and the
// warnings that change what prints (a figure printed as "#", rows left out, a value that
// prints nothing) come before the rest, each group in the order first met. A warning is told
// apart by what it says, without the document it came from.
//
// A batch whose every document warns of something of its own (a figure of its own too wide
// for its field, say) would hold one line per document: past a bound, further distinct
// warnings are only counted, so the memory of a batch does not grow with its size. The
// warnings that change what prints have a bound of their own, so the others never crowd
// them out.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TAvisosLote {
public:
    // How many distinct warnings of each group are kept as lines.
    static constexpr int kMaximoDistintos = 10000;

    // The warnings of one document, numbered from 1, as it gave them; documents come in
    // order, and a warning given twice by one document counts once.
    void Agregar(int documento, const QStringList& avisos);

    // One line per distinct warning, those that change what prints first. Lote: the batch
    // has more than one document, so a warning of only one document names it ("documento
    // 7: …"); otherwise a warning is its own text. When some were only counted, a last line
    // says how many.
    QStringList Lineas(bool lote) const;

    bool Vacio() const;

private:
    struct TEntrada {
        QString Texto;
        int Primero = 0; // the first document that gave it
        qint64 Documentos = 0;
        int Ultimo = 0; // the last document counted, so one document counts once
    };
    struct TGrupo {
        std::vector<TEntrada> Entradas;
        QHash<QString, std::size_t> Indice;
        qint64 Omitidos = 0; // warnings past the bound, only counted
    };
    void Agregar(TGrupo& grupo, int documento, const QString& aviso);

    TGrupo graves_;
    TGrupo otros_;
};

// "20 000" for 20000: a figure of five digits or more in groups of three, as Spanish writes
// them; four digits or fewer as they are.
QString CifraAgrupada(qint64 n);
