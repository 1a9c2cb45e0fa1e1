/*
 * Keeps table rows as packed byte records in heap blocks and turns cells back into QVariants when
 * they are read. A row is first collected in m_puffer, with the start of each cell in m_anfang;
 * abschliessen then puts the offsets in front and copies the whole into space from platz. m_zeilen
 * holds one pointer per row, so inserting or removing a row moves pointers and no row bytes.
 * Replaced and removed rows leave their bytes behind, counted in m_ungenutzt, until verdichten
 * packs the store again. The collecting buffers belong to the store, so only one row can be under
 * construction at a time.
 */
#include "core/db/Zeilenspeicher.h"
#include "core/db/Win1252.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace domv {

// A row: one byte with the width of its offsets (2 or 4), the offsets of its
// cells and of its end from the row's start, then the cells, each a kind byte
// and its value's bytes.
enum Zeilenspeicher::Art : unsigned char {
    // The kinds count up from 0, and zelleLesen repeats them as plain numbers: a kind added or
    // moved here must be changed there too.
    Leer,        // QVariant()
    Ganz,        // int, 4 bytes
    Ganz64,      // qlonglong, 8 bytes
    Zahl,        // double, 8 bytes
    Falsch,
    Wahr,
    Datum,       // julian day, 4 bytes
    Zeit,        // ms since midnight, 4 bytes
    Win1252Text, // length and WIN1252 bytes (as the database sends them)
    Latin1Text,  // length and Latin-1 bytes
    Utf16Text,   // length and UTF-16 units
    Bytes,       // length and bytes
    NullText,    // QString()
    NullBytes,   // QByteArray()
    Andere,      // index into m_andere, 4 bytes
};

namespace {

// Blocks take the rows: the first small (most lists of a window hold a few rows),
// each next one as large as what is held, up to kBlock; a row larger than a
// quarter of that gets a block of its own.
constexpr size_t kErsterBlock = 2 * 1024;
constexpr size_t kBlock = 256 * 1024;
// Longer texts and byte arrays stay shared as they are instead of copied.
constexpr qsizetype kLangerWert = 4096;

// Values lie in a row without alignment, so they are copied out instead of read through a cast
// pointer.
template <class T>
T lesen(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A length as written by laengeSchreiben; p moves past it.
qsizetype laengeLesen(const char*& p)
{
    const unsigned char b = static_cast<unsigned char>(*p++);
    if (b < 0xFF)
        return b;
    const uint32_t n = lesen<uint32_t>(p);
    p += 4;
    return qsizetype(n);
}

// True for an empty text as well, which is therefore stored as Latin1Text of length 0 and stays
// distinct from NullText.
bool latin1(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// p must point at a cell's kind byte; nothing here checks bounds. Leer has no case of its own and
// comes back as an invalid QVariant through the default.
QVariant zelleLesen(const char* p, const std::vector<QVariant>& andere)
{
    const auto art = static_cast<unsigned char>(*p++);
    switch (art) {
    case 1:
        return QVariant(lesen<int>(p));
    case 2:
        return QVariant(lesen<qlonglong>(p));
    case 3:
        return QVariant(lesen<double>(p));
    case 4:
        return QVariant(false);
    case 5:
        return QVariant(true);
    case 6:
        return QVariant(QDate::fromJulianDay(lesen<int32_t>(p)));
    case 7:
        return QVariant(QTime::fromMSecsSinceStartOfDay(lesen<int32_t>(p)));
    case 8: {
        const qsizetype n = laengeLesen(p);
        return QVariant(win1252::decode(p, n));
    }
    case 9: {
        const qsizetype n = laengeLesen(p);
        return QVariant(QString::fromLatin1(p, n));
    }
    case 10: {
        const qsizetype n = laengeLesen(p);
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), p, size_t(n) * 2);
        return QVariant(s);
    }
    case 11: {
        const qsizetype n = laengeLesen(p);
        return QVariant(QByteArray(p, n));
    }
    case 12:
        return QVariant(QString());
    case 13:
        return QVariant(QByteArray());
    case 14:
        return andere[lesen<uint32_t>(p)];
    default:
        return {};
    }
}

}

// Moving a store keeps its row pointers valid, because the blocks they point into stay where they
// are on the heap and only change owner.
Zeilenspeicher::Zeilenspeicher(Zeilenspeicher&&) noexcept = default;
Zeilenspeicher& Zeilenspeicher::operator=(Zeilenspeicher&&) noexcept = default;
Zeilenspeicher::~Zeilenspeicher() = default;

// Frees all blocks, so row pointers and views handed out by win1252Text are dead afterwards. A
// negative column count becomes 0.
void Zeilenspeicher::leeren(int spalten)
{
    m_spalten = std::max(0, spalten);
    m_zeilen.clear();
    m_zeilen.shrink_to_fit();
    m_bloecke.clear();
    m_naechster = nullptr;
    m_frei = m_belegt = m_ungenutzt = 0;
    m_andere.clear();
}

// Does no range check; the callers that take indices from outside test them first. With three
// columns and 2-byte offsets, column 1 has its offset at byte 3 of the row.
const char* Zeilenspeicher::zelle(int zeile, int spalte) const
{
    const char* satz = m_zeilen[size_t(zeile)];
    const auto pos = size_t(spalte);
    const uint32_t off = *satz == 2 ? lesen<uint16_t>(satz + 1 + pos * 2) : lesen<uint32_t>(satz + 1 + pos * 4);
    return satz + off;
}

// Works from the row's own bytes, without m_spalten. The first cell starts right behind the
// offsets, so its offset tells how many there are: 9 with width 2 means (9 - 1) / 2 = 4 offsets,
// the last of them at byte 7.
size_t Zeilenspeicher::laenge(const char* satz)
{
    // The offset after the last cell is the row's length; the cells follow the offsets.
    const size_t w = size_t(*satz);
    const uint32_t erste = w == 2 ? lesen<uint16_t>(satz + 1) : lesen<uint32_t>(satz + 1);
    const size_t n = (erste - 1) / w; // offsets including the end's
    return w == 2 ? lesen<uint16_t>(satz + 1 + (n - 1) * 2) : lesen<uint32_t>(satz + 1 + (n - 1) * 4);
}

// An index out of range gives the same invalid QVariant as an empty cell.
QVariant Zeilenspeicher::wert(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= size() || spalte < 0 || spalte >= m_spalten)
        return {};
    return zelleLesen(zelle(zeile, spalte), m_andere);
}

QVariantList Zeilenspeicher::zeile(int zeile) const
{
    QVariantList out;
    out.reserve(m_spalten);
    for (int c = 0; c < m_spalten; ++c)
        out << zelleLesen(this->zelle(zeile, c), m_andere);
    return out;
}

// Answers from the kind byte without building the value. Only a value kept in m_andere has to be
// asked for its own type.
int Zeilenspeicher::typ(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= size() || spalte < 0 || spalte >= m_spalten)
        return QMetaType::UnknownType;
    const char* p = zelle(zeile, spalte);
    switch (static_cast<unsigned char>(*p)) {
    case Ganz:
        return QMetaType::Int;
    case Ganz64:
        return QMetaType::LongLong;
    case Zahl:
        return QMetaType::Double;
    case Falsch:
    case Wahr:
        return QMetaType::Bool;
    case Datum:
        return QMetaType::QDate;
    case Zeit:
        return QMetaType::QTime;
    case Win1252Text:
    case Latin1Text:
    case Utf16Text:
    case NullText:
        return QMetaType::QString;
    case Bytes:
    case NullBytes:
        return QMetaType::QByteArray;
    case Andere:
        return m_andere[lesen<uint32_t>(p + 1)].typeId();
    default:
        return QMetaType::UnknownType;
    }
}

// Gives the stored bytes without decoding or copying. The view points into a block and lasts until
// the store is cleared, repacked or destroyed. False does not mean that the cell holds no text:
// Latin1Text, Utf16Text and texts kept in m_andere are refused too, and the argument is then left
// unchanged.
bool Zeilenspeicher::win1252Text(int zeile, int spalte, QByteArrayView& text) const
{
    if (zeile < 0 || zeile >= size() || spalte < 0 || spalte >= m_spalten)
        return false;
    const char* p = zelle(zeile, spalte);
    if (static_cast<unsigned char>(*p++) != Win1252Text)
        return false;
    const qsizetype n = laengeLesen(p);
    text = QByteArrayView(p, n);
    return true;
}

// Hands out n bytes that stay at their address, since a block never grows or moves. m_naechster
// and m_frei describe the free rest of the last block.
char* Zeilenspeicher::platz(size_t n)
{
    if (n > kBlock / 4) {
        // A large row in a block of its own, before the current one so that its rest stays in use.
        auto block = std::make_unique<char[]>(n);
        char* p = block.get();
        m_bloecke.insert(m_bloecke.end() - (m_bloecke.empty() ? 0 : 1), std::move(block));
        return p;
    }
    if (n > m_frei) {
        // With 10,000 bytes held the next block gets 10,000 bytes, or n if the row needs more. The
        // rest of the previous block is given up and does not count as m_ungenutzt.
        const size_t groesse = std::max(n, std::clamp(m_belegt, kErsterBlock, kBlock));
        m_bloecke.push_back(std::make_unique<char[]>(groesse));
        m_naechster = m_bloecke.back().get();
        m_frei = groesse;
    }
    char* p = m_naechster;
    m_naechster += n;
    m_frei -= n;
    return p;
}

// Drops whatever an unfinished row had collected.
void Zeilenspeicher::beginnen()
{
    m_puffer.clear();
    m_anfang.clear();
}

// Starts count from the beginning of the buffer; abschliessen adds the size of the offsets, which
// is known only once the row is complete.
void Zeilenspeicher::zelleBeginnen()
{
    m_anfang.push_back(uint32_t(m_puffer.size()));
}

void Zeilenspeicher::schreiben(const void* p, size_t n)
{
    const auto* b = static_cast<const char*>(p);
    m_puffer.insert(m_puffer.end(), b, b + n);
}

void Zeilenspeicher::laengeSchreiben(qsizetype n)
{
    // 254 takes one byte. 255 already needs the long form, because 0xFF is the marker: five bytes
    // in all.
    if (n < 0xFF) {
        const auto b = static_cast<unsigned char>(n);
        schreiben(&b, 1);
        return;
    }
    const unsigned char marke = 0xFF;
    const auto v = uint32_t(n);
    schreiben(&marke, 1);
    schreiben(&v, 4);
}

// Appends one cell, including its start, so a caller must not call zelleBeginnen for it as well.
// The type is matched exactly, so that a value reads back with the type it had; types without a
// case go to m_andere.
void Zeilenspeicher::wertSchreiben(const QVariant& v)
{
    zelleBeginnen();
    // The value keeps its place in m_andere even when its row is replaced or removed; clearing the
    // store or repacking it drops such leftovers.
    const auto anders = [&] {
        schreibenArt(Andere);
        const auto i = uint32_t(m_andere.size());
        m_andere.push_back(v);
        schreiben(&i, 4);
    };
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        schreibenArt(Leer);
        return;
    case QMetaType::Int: {
        const int x = *static_cast<const int*>(v.constData());
        schreibenArt(Ganz);
        schreiben(&x, 4);
        return;
    }
    case QMetaType::LongLong: {
        const qlonglong x = *static_cast<const qlonglong*>(v.constData());
        schreibenArt(Ganz64);
        schreiben(&x, 8);
        return;
    }
    case QMetaType::Double: {
        const double x = *static_cast<const double*>(v.constData());
        schreibenArt(Zahl);
        schreiben(&x, 8);
        return;
    }
    case QMetaType::Bool:
        schreibenArt(*static_cast<const bool*>(v.constData()) ? Wahr : Falsch);
        return;
    case QMetaType::QDate: {
        const qint64 jd = static_cast<const QDate*>(v.constData())->toJulianDay();
        // An invalid date, or one whose day does not fit 4 bytes, is kept as the QVariant itself.
        if (!static_cast<const QDate*>(v.constData())->isValid() || jd < std::numeric_limits<int32_t>::min()
            || jd > std::numeric_limits<int32_t>::max())
            return anders();
        const auto x = int32_t(jd);
        schreibenArt(Datum);
        schreiben(&x, 4);
        return;
    }
    case QMetaType::QTime: {
        const QTime* t = static_cast<const QTime*>(v.constData());
        if (!t->isValid())
            return anders();
        const int32_t x = t->msecsSinceStartOfDay();
        schreibenArt(Zeit);
        schreiben(&x, 4);
        return;
    }
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        // Tested before the length, since a null text also has size 0 and would otherwise come
        // back as merely empty.
        if (s.isNull()) {
            schreibenArt(NullText);
            return;
        }
        if (s.size() > kLangerWert)
            return anders();
        // One unit above 0xFF decides for the whole text: ten letters take 10 bytes, but 20 as
        // soon as one of them is U+20AC.
        if (latin1(s)) {
            schreibenArt(Latin1Text);
            laengeSchreiben(s.size());
            const size_t start = m_puffer.size();
            m_puffer.resize(start + size_t(s.size()));
            for (qsizetype i = 0; i < s.size(); ++i)
                m_puffer[start + size_t(i)] = char(s[i].unicode());
        } else {
            schreibenArt(Utf16Text);
            laengeSchreiben(s.size());
            schreiben(s.constData(), size_t(s.size()) * 2);
        }
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        if (b.isNull()) {
            schreibenArt(NullBytes);
            return;
        }
        if (b.size() > kLangerWert)
            return anders();
        schreibenArt(Bytes);
        laengeSchreiben(b.size());
        schreiben(b.constData(), size_t(b.size()));
        return;
    }
    default:
        return anders();
    }
}

// Expects no more cells than columns; kodieren and fertig see to that. Two columns holding an int
// and a bool make 5 + 1 bytes of cells behind a head of 1 + 3 * 2 = 7, so the offsets are 7, 12
// and 13. The caller has to put the returned pointer into m_zeilen.
const char* Zeilenspeicher::abschliessen()
{
    while (int(m_anfang.size()) < m_spalten) {
        zelleBeginnen();
        schreibenArt(Leer);
    }
    const size_t n = size_t(m_spalten);
    size_t kopf = 1 + (n + 1) * 2;
    size_t w = 2;
    // The largest offset is the row's end, so head and cells together decide whether 2 bytes are
    // enough.
    if (kopf + m_puffer.size() > 0xFFFF) {
        w = 4;
        kopf = 1 + (n + 1) * 4;
    }
    const size_t gesamt = kopf + m_puffer.size();
    char* satz = platz(gesamt);
    satz[0] = char(w);
    // Runs one step past the last cell to write the end offset, which laenge relies on.
    for (size_t i = 0; i <= n; ++i) {
        const auto off = uint32_t(kopf + (i < n ? m_anfang[i] : m_puffer.size()));
        if (w == 2) {
            const auto o = uint16_t(off);
            std::memcpy(satz + 1 + i * 2, &o, 2);
        } else {
            std::memcpy(satz + 1 + i * 4, &off, 4);
        }
    }
    if (!m_puffer.empty())
        std::memcpy(satz + kopf, m_puffer.data(), m_puffer.size());
    // Counts row bytes, not block sizes, and includes rows given up later until the next
    // repacking.
    m_belegt += gesamt;
    return satz;
}

// Surplus values are ignored; missing ones become empty cells in abschliessen.
const char* Zeilenspeicher::kodieren(const QVariantList& werte)
{
    beginnen();
    const int n = std::min<int>(m_spalten, int(werte.size()));
    for (int i = 0; i < n; ++i)
        wertSchreiben(werte[i]);
    return abschliessen();
}

void Zeilenspeicher::anhaengen(const QVariantList& werte)
{
    m_zeilen.push_back(kodieren(werte));
}

void Zeilenspeicher::einfuegen(int position, const QVariantList& werte)
{
    position = std::clamp(position, 0, size());
    m_zeilen.insert(m_zeilen.begin() + position, kodieren(werte));
}

// Reads the length from the row itself, so it has to run while the old bytes still exist, before
// verdichten.
void Zeilenspeicher::verschwendet(const char* satz)
{
    m_ungenutzt += laenge(satz);
}

// The row index must be valid. The old bytes stay readable while the new row is written, because
// new rows only take free space.
void Zeilenspeicher::ersetzen(int zeile, const QVariantList& werte)
{
    const char* alt = m_zeilen[size_t(zeile)];
    m_zeilen[size_t(zeile)] = kodieren(werte);
    verschwendet(alt);
    verdichten();
}

// The byte copy also keeps Win1252Text cells as they are, while the way through QVariants turns
// them into Latin1Text or Utf16Text.
void Zeilenspeicher::ersetzen(int zeile, const Zeilenspeicher& quelle, int quellZeile)
{
    // Packed rows copy as bytes; an index into the other store's values would not hold here.
    if (!quelle.m_andere.empty() || quelle.m_spalten != m_spalten) {
        ersetzen(zeile, quelle.zeile(quellZeile));
        return;
    }
    const char* satz = quelle.m_zeilen[size_t(quellZeile)];
    const size_t n = laenge(satz);
    char* neu = platz(n);
    std::memcpy(neu, satz, n);
    m_belegt += n;
    verschwendet(std::exchange(m_zeilen[size_t(zeile)], neu));
    verdichten();
}

// Unpacks and repacks the whole row, even for one cell. Its Win1252Text cells change their kind on
// the way, so win1252Text refuses them from then on.
void Zeilenspeicher::setzen(int zeile, int spalte, const QVariant& wert)
{
    QVariantList werte = this->zeile(zeile);
    if (spalte >= 0 && spalte < int(werte.size()))
        werte[spalte] = wert;
    ersetzen(zeile, werte);
}

void Zeilenspeicher::entfernen(int zeile)
{
    // Counted before the erase, which loses the only pointer to the row.
    verschwendet(m_zeilen[size_t(zeile)]);
    m_zeilen.erase(m_zeilen.begin() + zeile);
    verdichten();
}

void Zeilenspeicher::anhaengen(Zeilenspeicher&& andere)
{
    if (andere.empty())
        return;
    // An empty store takes over everything from the other one, its column count included.
    if (empty() && m_andere.empty()) {
        *this = std::move(andere);
        return;
    }
    // Blocks and rows move over; indices of values without a packed form move
    // by the values held here.
    if (!andere.m_andere.empty()) {
        // Each row is unpacked and packed again, which gives its values new indices in this
        // store's m_andere.
        for (int r = 0; r < andere.size(); ++r)
            anhaengen(andere.zeile(r));
        andere.leeren(andere.m_spalten);
        return;
    }
    // The rows are taken as they are, so both stores must have the same number of columns.
    m_zeilen.insert(m_zeilen.end(), andere.m_zeilen.begin(), andere.m_zeilen.end());
    // The current block stays last, so that its free rest is used on.
    auto letzter = m_bloecke.empty() ? nullptr : std::move(m_bloecke.back());
    if (letzter)
        m_bloecke.pop_back();
    for (auto& b : andere.m_bloecke)
        m_bloecke.push_back(std::move(b));
    if (letzter)
        m_bloecke.push_back(std::move(letzter));
    else {
        // Without a block of its own this store goes on writing in the other's last block, which
        // is now the last one here.
        m_naechster = andere.m_naechster;
        m_frei = andere.m_frei;
    }
    m_belegt += andere.m_belegt;
    m_ungenutzt += andere.m_ungenutzt;
    andere.m_bloecke.clear();
    // Also resets the other store's write position, which still points into a block it no longer
    // owns.
    andere.leeren(andere.m_spalten);
}

void Zeilenspeicher::verdichten()
{
    // Rows written anew leave their old bytes behind: once these are most of
    // what is held, the rows are packed into new blocks.
    if (m_ungenutzt < 4 * kBlock || m_ungenutzt * 2 < m_belegt)
        return;
    if (!m_andere.empty()) {
        // Values without a packed form are kept apart: written anew with the rows.
        std::vector<QVariantList> alle;
        // All rows are unpacked before leeren frees the blocks they are read from. Appending never
        // repacks, so this cannot call itself again.
        alle.reserve(m_zeilen.size());
        for (int r = 0; r < size(); ++r)
            alle.push_back(zeile(r));
        leeren(m_spalten);
        for (const QVariantList& r : alle)
            anhaengen(r);
        return;
    }
    // Holds the old blocks until the function ends, because the loop still copies from them; for
    // that time both copies are in memory.
    std::vector<std::unique_ptr<char[]>> alt = std::move(m_bloecke);
    m_bloecke.clear();
    m_naechster = nullptr;
    m_frei = 0;
    m_belegt = m_ungenutzt = 0;
    // By reference, so that each pointer is switched to the new copy in place and the order of the
    // rows stays.
    for (const char*& satz : m_zeilen) {
        const size_t n = laenge(satz);
        char* neu = platz(n);
        std::memcpy(neu, satz, n);
        m_belegt += n;
        satz = neu;
    }
}

// Builds one row straight from raw values: one call per cell in column order, then fertig. Nothing
// else may write to the store in between, since it would clear the shared buffers. Without fertig
// no row is added.
Zeilenspeicher::Schreiber::Schreiber(Zeilenspeicher& z)
    : m_z(z)
{
    m_z.beginnen();
}

void Zeilenspeicher::Schreiber::leer()
{
    m_z.zelleBeginnen();
    m_z.schreibenArt(Leer);
}

void Zeilenspeicher::Schreiber::ganz(int v)
{
    m_z.zelleBeginnen();
    m_z.schreibenArt(Ganz);
    m_z.schreiben(&v, 4);
}

void Zeilenspeicher::Schreiber::ganz64(qint64 v)
{
    m_z.zelleBeginnen();
    m_z.schreibenArt(Ganz64);
    m_z.schreiben(&v, 8);
}

void Zeilenspeicher::Schreiber::zahl(double v)
{
    m_z.zelleBeginnen();
    m_z.schreibenArt(Zahl);
    m_z.schreiben(&v, 8);
}

void Zeilenspeicher::Schreiber::wahr(bool v)
{
    m_z.zelleBeginnen();
    m_z.schreibenArt(v ? Wahr : Falsch);
}

void Zeilenspeicher::Schreiber::datum(qint64 julianischerTag)
{
    if (julianischerTag < std::numeric_limits<int32_t>::min() || julianischerTag > std::numeric_limits<int32_t>::max()) {
        // wertSchreiben starts the cell itself, so this has to come before zelleBeginnen;
        // otherwise the row would get one cell too many.
        wert(QVariant(QDate::fromJulianDay(julianischerTag)));
        return;
    }
    m_z.zelleBeginnen();
    m_z.schreibenArt(Datum);
    const auto x = int32_t(julianischerTag);
    m_z.schreiben(&x, 4);
}

// The number is stored unchecked; outside 0 to 86399999 it reads back as an invalid QTime.
void Zeilenspeicher::Schreiber::zeit(int msSeitMitternacht)
{
    m_z.zelleBeginnen();
    m_z.schreibenArt(Zeit);
    const auto x = int32_t(msSeitMitternacht);
    m_z.schreiben(&x, 4);
}

// Stores the database's bytes unconverted and leaves the decoding to each read. Decoding keeps the
// length, so a text above the limit is also too long for wertSchreiben and ends up in m_andere as
// a QString.
void Zeilenspeicher::Schreiber::win1252(const char* daten, qsizetype laenge)
{
    if (laenge > kLangerWert) {
        wert(QVariant(win1252::decode(daten, laenge)));
        return;
    }
    m_z.zelleBeginnen();
    m_z.schreibenArt(Win1252Text);
    m_z.laengeSchreiben(laenge);
    m_z.schreiben(daten, size_t(laenge));
}

// The bytes are copied on both paths, so the caller may reuse its buffer at once.
void Zeilenspeicher::Schreiber::bytes(const char* daten, qsizetype laenge)
{
    if (laenge > kLangerWert) {
        wert(QVariant(QByteArray(daten, laenge)));
        return;
    }
    m_z.zelleBeginnen();
    m_z.schreibenArt(Bytes);
    m_z.laengeSchreiben(laenge);
    m_z.schreiben(daten, size_t(laenge));
}

void Zeilenspeicher::Schreiber::wert(const QVariant& v)
{
    m_z.wertSchreiben(v);
}

void Zeilenspeicher::Schreiber::fertig()
{
    // Cells beyond the row's are dropped, missing ones stay empty.
    if (int(m_z.m_anfang.size()) > m_z.m_spalten) {
        // The buffer is cut first, because the start of the first surplus cell is read from
        // m_anfang. With three columns and five cells it ends at m_anfang[3], and abschliessen
        // takes that size as the row's end.
        m_z.m_puffer.resize(m_z.m_anfang[size_t(m_z.m_spalten)]);
        m_z.m_anfang.resize(size_t(m_z.m_spalten));
    }
    m_z.m_zeilen.push_back(m_z.abschliessen());
}

}
