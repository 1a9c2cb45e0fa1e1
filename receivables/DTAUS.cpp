#include "receivables/DTAUS.h"
#include "core/Money.h"
#include "core/db/Win1252.h"
#include "receivables/Umlaute.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace domv::DTAUS {

namespace {

// A record is built in place: every field written at its position as
// DTAPadField would give it (cut to the width, filled, blanks turned into the
// fill character), without a buffer per field.
class Satz {
public:
    explicit Satz(int laenge) : m_s(laenge, ' ') {}
    // Text fields: left-aligned, blank-filled.
    void text(int pos, int breite, const QString& wert)
    {
        win1252::encodeInto(wert, m_wert);
        feld(pos, breite, m_wert, 1, ' ');
    }
    // Numeric fields: right-aligned, zero-filled.
    void zahl(int pos, int breite, const QString& wert)
    {
        win1252::encodeInto(wert, m_wert);
        feld(pos, breite, m_wert, 0, '0');
    }
    void zahl(int pos, int breite, qint64 wert)
    {
        char puffer[24];
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert);
        feld(pos, breite, QByteArrayView(puffer, r.ptr - puffer), 0, '0');
    }
    void fest(int pos, QByteArrayView wert) { std::memcpy(m_s.data() + pos - 1, wert.data(), size_t(wert.size())); }
    void zeichen(int pos, char c) { m_s[pos - 1] = c; }
    void feld(int pos, int breite, QByteArrayView wert, int mode, char fill)
    {
        char* z = m_s.data() + pos - 1;
        const int n = int(std::min<qsizetype>(wert.size(), breite));
        if (mode == 1) {
            std::memcpy(z, wert.data(), size_t(n));
            std::memset(z + n, fill, size_t(breite - n));
        } else {
            std::memset(z, fill, size_t(breite - n));
            std::memcpy(z + breite - n, wert.data(), size_t(n));
        }
        for (int i = 0; i < breite; ++i)
            if (z[i] == ' ')
                z[i] = fill;
    }
    // Upper case (a to z only), then the DTA character set.
    QByteArray fertig()
    {
        for (char& c : m_s)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        DTAConvertChars(m_s);
        return std::move(m_s);
    }

private:
    QByteArray m_s;
    QByteArray m_wert;
};

// The digits of a text, at most the first `hoechstens`.
QString ziffern(const QString& s, int hoechstens)
{
    QString out;
    for (const QChar c : s) {
        if (out.size() == hoechstens)
            break;
        if (c >= u'0' && c <= u'9')
            out += c;
    }
    return out;
}

qint64 cent(double betrag)
{
    return std::llround(Money::Round2(betrag) * 100.0);
}

char waehrung(bool euro) { return euro ? '1' : ' '; }

} // namespace

void DTAPadField(int mode, char fill, QByteArray& text, int width)
{
    if (text.size() > width)
        text.truncate(width);
    if (text.size() < width) {
        const QByteArray pad(width - text.size(), fill);
        text = mode == 1 ? text + pad : pad + text;
    }
    text.replace(' ', fill);
}

void DTAConvertChars(QByteArray& record)
{
    for (char& ch : record) {
        switch (static_cast<unsigned char>(ch)) {
        case 0xC0: case 0xC1: case 0xE0: case 0xE1: ch = 'A'; break;
        case 0xC4: case 0xE4: ch = char(0x8E); break;
        case 0xC8: case 0xC9: case 0xE8: case 0xE9: ch = 'E'; break;
        case 0xCC: case 0xCD: case 0xEC: case 0xED: ch = 'I'; break;
        case 0xD2: case 0xD3: case 0xF2: case 0xF3: ch = 'O'; break;
        case 0xD6: case 0xF6: ch = char(0x99); break;
        case 0xD9: case 0xDA: case 0xF9: case 0xFA: ch = 'U'; break;
        case 0xDC: case 0xFC: ch = char(0x9A); break;
        case 0xDF: ch = char(0xE1); break;
        default: break;
        }
    }
}

QString UmlauteErsetzen(const QString& t)
{
    QString out;
    out.reserve(t.size() + 8);
    for (const QChar c : t) {
        if (c == u';' || c == QChar(0x00B7))
            out += u' ';
        else if (!umlautErsetzen(c.unicode(), out))
            out += c;
    }
    return out;
}

QByteArray MakeDTASatzA(bool gutschriftKunde, const QString& bankleitzahl, const QString& name, const QString& konto,
                        const QString& datum, bool euro)
{
    Satz s(kSatzA);
    s.fest(1, "0128A");
    s.fest(6, gutschriftKunde ? "GK" : "LK");
    s.zahl(8, 8, bankleitzahl);
    s.fest(16, "00000000");
    s.text(24, kFeldBreite, name);
    s.text(51, 6, datum);
    s.zahl(61, 10, konto);
    s.fest(71, "0000000000");
    s.zeichen(128, waehrung(euro));
    return s.fertig();
}

QByteArray MakeDTASatzC(QString& empfBlz, QString& empfKonto, const QString& textschluessel, Summen& summen,
                        double betrag, const QString& zweck2, const QString& zweck1, const QString& eigenerName,
                        const QString& empfName, const QString& eigenesKonto, const QString& eigeneBlz, bool euro)
{
    // A number cut to its field would send the money to another account.
    const QString blz = ziffern(empfBlz, 9), konto = ziffern(empfKonto, 11);
    auto fehler = [&](const QString& grund) {
        const QString an = textschluessel.startsWith(u'5') ? QStringLiteral("Die Überweisung an \"%1\" über %2 ")
                                                           : QStringLiteral("Die Lastschrift von \"%1\" über %2 ");
        throw std::out_of_range((an.arg(empfName.trimmed(), QString::number(betrag, 'f', 2).replace(u'.', u','))
                                 + QStringLiteral("kann nicht in die DTAUS-Datei übernommen werden: ") + grund + u'.')
                                    .toStdString());
    };
    if (!(betrag >= 0.0) || Money::Round2(betrag) > kHoechstbetrag)
        fehler(QStringLiteral("der Betrag passt nicht in das Betragsfeld (höchstens 999.999.999,99)"));
    if (blz.size() > 8)
        fehler(QStringLiteral("die Bankleitzahl \"") + empfBlz.trimmed() + QStringLiteral("\" hat mehr als 8 Stellen"));
    if (konto.size() > 10)
        fehler(QStringLiteral("die Kontonummer \"") + empfKonto.trimmed() + QStringLiteral("\" hat mehr als 10 Stellen"));
    empfBlz = blz;
    empfKonto = konto;
    const qint64 betragCent = cent(betrag);
    summen.cent += betragCent;
    summen.bankleitzahlen += empfBlz.toLongLong();
    summen.konten += empfKonto.toLongLong();

    Satz s(kSatzC);
    s.fest(1, "0216C");
    s.fest(6, "00000000");
    s.zahl(14, 8, empfBlz);
    s.zahl(22, 10, empfKonto);
    s.fest(32, "0000000000000");
    {
        QByteArray schluessel = win1252::encode(textschluessel);
        DTAPadField(1, '0', schluessel, 5);
        s.fest(45, schluessel);
    }
    s.zahl(51, 11, euro ? 0 : betragCent);
    s.zahl(62, 8, eigeneBlz);
    s.zahl(70, 10, eigenesKonto);
    s.zahl(80, 11, euro ? betragCent : 0);
    s.text(94, kFeldBreite, empfName);
    s.text(129, kFeldBreite, eigenerName);
    s.text(156, kFeldBreite, zweck1);
    s.zeichen(183, waehrung(euro));
    s.fest(186, "0102");
    s.text(190, kFeldBreite, zweck2);
    return s.fertig();
}

QByteArray MakeDTASatzE(const Summen& summen, int anzahl, bool euro)
{
    Satz s(kSatzE);
    s.fest(1, "0128E");
    s.zahl(11, 7, anzahl);
    s.zahl(18, 13, euro ? 0 : summen.cent);
    s.zahl(31, 17, summen.konten);
    s.zahl(48, 17, summen.bankleitzahlen);
    s.zahl(65, 13, euro ? summen.cent : 0);
    return s.fertig();
}

Datei::Datei(bool gutschriftKunde, bool euro)
    : m_gutschrift(gutschriftKunde)
    , m_euro(euro)
{
}

void Datei::beginnen(const QString& name, const QString& bankleitzahl, const QString& konto, const QString& datum)
{
    auto fehler = [&](const QString& grund) {
        throw std::out_of_range((QStringLiteral("Das Konto von \"") + name.trimmed()
                                 + QStringLiteral("\" kann nicht in die DTAUS-Datei übernommen werden: ") + grund + u'.')
                                    .toStdString());
    };
    if (ziffern(bankleitzahl, 9).size() > 8)
        fehler(QStringLiteral("die Bankleitzahl \"") + bankleitzahl.trimmed() + QStringLiteral("\" hat mehr als 8 Stellen"));
    if (ziffern(konto, 11).size() > 10)
        fehler(QStringLiteral("die Kontonummer \"") + konto.trimmed() + QStringLiteral("\" hat mehr als 10 Stellen"));
    if (m_offen)
        abschliessen();
    m_name = name;
    m_blz = bankleitzahl;
    m_konto = konto;
    m_summen = {};
    m_anzahl = 0;
    m_offen = true;
    m_bytes += MakeDTASatzA(m_gutschrift, bankleitzahl, name, konto, datum, m_euro);
}

void Datei::zahlung(const Zahlung& z)
{
    if (!m_offen)
        throw std::logic_error("DTAUS: payment outside a logical file");
    QString blz = z.empfBlz;
    QString konto = z.empfKonto;
    // Built before the sums change, so that a refused amount leaves them as they were.
    Summen summen = m_summen;
    const QByteArray c = MakeDTASatzC(blz, konto, z.textschluessel, summen, z.betrag, z.zweck2, z.zweck1, m_name,
                                      z.empfName, m_konto, m_blz, m_euro);
    m_summen = summen;
    m_bytes += c;
    ++m_anzahl;
}

Datei::Abschluss Datei::abschliessen()
{
    if (!m_offen)
        return {};
    m_bytes += MakeDTASatzE(m_summen, m_anzahl, m_euro);
    m_offen = false;
    return {m_summen, m_anzahl};
}

}
