#include "receivables/DTAUS.h"
#include "core/Money.h"
#include "core/db/Win1252.h"

#include <cmath>
#include <stdexcept>

namespace domv::DTAUS {

namespace {

QByteArray text(const QString& s, int breite)
{
    QByteArray b = win1252::encode(s);
    DTAPadField(1, ' ', b, breite);
    return b;
}

QByteArray zahl(const QString& s, int breite)
{
    QByteArray b = win1252::encode(s);
    DTAPadField(0, '0', b, breite);
    return b;
}

QByteArray zahl(qint64 wert, int breite)
{
    QByteArray b = QByteArray::number(wert);
    DTAPadField(0, '0', b, breite);
    return b;
}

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

QByteArray fertig(QByteArray satz)
{
    for (char& c : satz)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    DTAConvertChars(satz);
    return satz;
}

QByteArray waehrung(bool euro) { return euro ? QByteArray("1") : QByteArray(" "); }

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
        switch (c.unicode()) {
        case u';': case 0x00B7: out += u' '; break;
        case 0x00C0: case 0x00C1: out += u'A'; break;
        case 0x00C4: out += QStringLiteral("AE"); break;
        case 0x00C8: case 0x00C9: out += u'E'; break;
        case 0x00CC: case 0x00CD: out += u'I'; break;
        case 0x00D2: case 0x00D3: out += u'O'; break;
        case 0x00D6: out += QStringLiteral("OE"); break;
        case 0x00D9: case 0x00DA: out += u'U'; break;
        case 0x00DC: out += QStringLiteral("UE"); break;
        case 0x00DF: out += QStringLiteral("ss"); break;
        case 0x00E0: case 0x00E1: out += u'a'; break;
        case 0x00E4: out += QStringLiteral("ae"); break;
        case 0x00E8: case 0x00E9: out += u'e'; break;
        case 0x00EC: case 0x00ED: out += u'i'; break;
        case 0x00F2: case 0x00F3: out += u'o'; break;
        case 0x00F6: out += QStringLiteral("oe"); break;
        case 0x00F9: case 0x00FA: out += u'u'; break;
        case 0x00FC: out += QStringLiteral("ue"); break;
        default: out += c;
        }
    }
    return out;
}

QByteArray MakeDTASatzA(bool gutschriftKunde, const QString& bankleitzahl, const QString& name, const QString& konto,
                        const QString& datum, bool euro)
{
    QByteArray s;
    s.reserve(kSatzA);
    s += "0128A";
    s += gutschriftKunde ? "GK" : "LK";
    s += zahl(bankleitzahl, 8);
    s += "00000000";
    s += text(name, kFeldBreite);
    s += text(datum, 6);
    s += QByteArray(4, ' ');
    s += zahl(konto, 10);
    s += "0000000000";
    s += QByteArray(47, ' ');
    s += waehrung(euro);
    return fertig(s);
}

QByteArray MakeDTASatzC(QString& empfBlz, QString& empfKonto, const QString& textschluessel, Summen& summen,
                        double betrag, const QString& zweck2, const QString& zweck1, const QString& eigenerName,
                        const QString& empfName, const QString& eigenesKonto, const QString& eigeneBlz, bool euro)
{
    if (!(betrag >= 0.0) || Money::Round2(betrag) > kHoechstbetrag)
        throw std::out_of_range(QStringLiteral("Der Betrag %1 passt nicht in einen DTAUS-Satz.")
                                    .arg(betrag, 0, 'f', 2)
                                    .toStdString());
    empfBlz = ziffern(empfBlz, 8);
    empfKonto = ziffern(empfKonto, 10);
    const qint64 betragCent = cent(betrag);
    summen.cent += betragCent;
    summen.bankleitzahlen += empfBlz.toLongLong();
    summen.konten += empfKonto.toLongLong();

    const QByteArray keinBetrag(11, '0');
    const QByteArray betragFeld = zahl(betragCent, 11);
    QByteArray s;
    s.reserve(kSatzC);
    s += "0216C";
    s += "00000000";
    s += zahl(empfBlz, 8);
    s += zahl(empfKonto, 10);
    s += QByteArray(13, '0');
    QByteArray schluessel = win1252::encode(textschluessel);
    DTAPadField(1, '0', schluessel, 5);
    s += schluessel;
    s += ' ';
    s += euro ? keinBetrag : betragFeld;
    s += zahl(eigeneBlz, 8);
    s += zahl(eigenesKonto, 10);
    s += euro ? betragFeld : keinBetrag;
    s += QByteArray(3, ' ');
    s += text(empfName, kFeldBreite);
    s += QByteArray(8, ' ');
    s += text(eigenerName, kFeldBreite);
    s += text(zweck1, kFeldBreite);
    s += waehrung(euro);
    s += QByteArray(2, ' ');
    s += "01";
    s += "02";
    s += text(zweck2, kFeldBreite);
    s += QByteArray(2, ' ');
    s += QByteArray(kFeldBreite, ' ');
    s += QByteArray(11, ' ');
    return fertig(s);
}

QByteArray MakeDTASatzE(const Summen& summen, int anzahl, bool euro)
{
    const QByteArray keinBetrag(13, '0');
    const QByteArray betraege = zahl(summen.cent, 13);
    QByteArray s;
    s.reserve(kSatzE);
    s += "0128E";
    s += QByteArray(5, ' ');
    s += zahl(anzahl, 7);
    s += euro ? keinBetrag : betraege;
    s += zahl(summen.konten, 17);
    s += zahl(summen.bankleitzahlen, 17);
    s += euro ? betraege : keinBetrag;
    s += QByteArray(51, ' ');
    return fertig(s);
}

Datei::Datei(bool gutschriftKunde, bool euro)
    : m_gutschrift(gutschriftKunde)
    , m_euro(euro)
{
}

void Datei::beginnen(const QString& name, const QString& bankleitzahl, const QString& konto, const QString& datum)
{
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
