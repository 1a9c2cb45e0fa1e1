#pragma once
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace domv {

// The rows of a list held compactly: each row one packed record of its cells
// (a kind byte and the value's bytes: numbers and dates as they are, texts as
// the database sent them, 1 byte per character), the records in large blocks.
// A list of 100,000 rows so holds about what its values need, not a QVariant
// and a string of its own per cell. Values come back as QVariant on access, of
// the same type as stored; types without a packed form are kept as they are.
class Zeilenspeicher {
public:
    explicit Zeilenspeicher(int spalten = 0) { leeren(spalten); }
    Zeilenspeicher(Zeilenspeicher&&) noexcept;
    Zeilenspeicher& operator=(Zeilenspeicher&&) noexcept;
    ~Zeilenspeicher();

    // Removes every row; the rows that follow have this many cells.
    void leeren(int spalten);
    int spalten() const { return m_spalten; }
    int size() const { return int(m_zeilen.size()); }
    bool empty() const { return m_zeilen.empty(); }

    QVariant wert(int zeile, int spalte) const;
    QVariantList zeile(int zeile) const;
    // The type of a cell (QMetaType id, UnknownType for an empty one) without making its value.
    int typ(int zeile, int spalte) const;
    // A text cell as the database sent it: its WIN1252 bytes, no string made.
    // False for every other cell (texts set by the program among them).
    bool win1252Text(int zeile, int spalte, QByteArrayView& text) const;

    // A row of more or fewer values is cut or filled with empty cells.
    void anhaengen(const QVariantList& werte);
    void einfuegen(int position, const QVariantList& werte);
    void ersetzen(int zeile, const QVariantList& werte);
    // Row zeile becomes a copy of row quellZeile of quelle (same number of cells).
    void ersetzen(int zeile, const Zeilenspeicher& quelle, int quellZeile);
    void setzen(int zeile, int spalte, const QVariant& wert);
    void entfernen(int zeile);
    // Moves the rows of other (same number of cells) to the end.
    void anhaengen(Zeilenspeicher&& andere);

    // Builds a row cell by cell, in order, for readers that have the values in
    // their raw form (the database's fetch buffer); fertig() appends it.
    class Schreiber {
    public:
        explicit Schreiber(Zeilenspeicher& z);
        void leer();
        void ganz(int v);
        void ganz64(qint64 v);
        void zahl(double v);
        void wahr(bool v);
        // Days since the Julian epoch, as QDate::toJulianDay.
        void datum(qint64 julianischerTag);
        void zeit(int msSeitMitternacht);
        // Text in the database's character set WIN1252.
        void win1252(const char* daten, qsizetype laenge);
        void bytes(const char* daten, qsizetype laenge);
        void wert(const QVariant& v);
        void fertig();

    private:
        Zeilenspeicher& m_z;
    };

private:
    friend class Schreiber;
    enum Art : unsigned char;
    void beginnen();
    void zelleBeginnen();
    void schreiben(const void* p, size_t n);
    void schreibenArt(Art a) { schreiben(&a, 1); }
    void laengeSchreiben(qsizetype n);
    void wertSchreiben(const QVariant& v);
    const char* abschliessen();
    const char* kodieren(const QVariantList& werte);
    const char* zelle(int zeile, int spalte) const;
    static size_t laenge(const char* satz);
    void verschwendet(const char* satz);
    void verdichten();
    char* platz(size_t n);

    int m_spalten = 0;
    std::vector<const char*> m_zeilen;
    // Blocks of packed rows; m_frei bytes are left in the last one.
    std::vector<std::unique_ptr<char[]>> m_bloecke;
    char* m_naechster = nullptr;
    size_t m_frei = 0;
    size_t m_belegt = 0;      // bytes of rows written
    size_t m_ungenutzt = 0;   // bytes of rows replaced or removed
    // Values without a packed form; a cell holds its index.
    std::vector<QVariant> m_andere;
    // The row being built: its cells and each cell's start.
    std::vector<char> m_puffer;
    std::vector<uint32_t> m_anfang;
};

}
