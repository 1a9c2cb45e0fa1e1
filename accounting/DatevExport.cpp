#include "accounting/DatevExport.h"
#include "core/FileWrite.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace domv {

const QString DatevExport::kMsgMehrereJahre = QStringLiteral(
    "Der ausgewählte Zeitraum erstreckt sich über mehrere Kalenderjahre. Exportieren Sie bitte jedes Kalenderjahr einzeln.");
const QString DatevExport::kMsgDurchlaufkonto = QStringLiteral(
    "Damit Umbuchungen korrekt exportiert werden können, ist es erforderlich, dem Durchlaufkonto 99990 ein DATEV-Konto "
    "zuzuweisen. Der Export wird abgebrochen.");

namespace {

constexpr int kBlock = 256;
constexpr int kNutzlast = 250;

// Code page 850 for U+00A0 to U+00FF.
constexpr unsigned char kLatin1Nach850[96] = {
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE, 0xAA, 0xF0, 0xA9, 0xEE,
    0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA, 0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,
    0xB7, 0xB5, 0xB6, 0xC7, 0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA, 0x9A, 0xED, 0xE8, 0xE1,
    0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0xD0, 0xA4, 0x95, 0xA2, 0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,
};

// The Windows-1252 characters of 0x80..0x9F that code page 850 has no place for.
char ersatz(char16_t c)
{
    switch (c) {
    case 0x0192: return char(0x9F); // ƒ has a place
    case 0x20AC: return 'E';
    case 0x201A: case 0x2018: case 0x2019: return '\'';
    case 0x201E: case 0x201C: case 0x201D: return '"';
    case 0x2026: return '.';
    case 0x2039: return '<';
    case 0x203A: return '>';
    case 0x2013: case 0x2014: return '-';
    case 0x02C6: return '^';
    case 0x02DC: return '~';
    case 0x2022: return '*';
    case 0x0160: return 'S';
    case 0x0161: return 's';
    case 0x017D: return 'Z';
    case 0x017E: return 'z';
    case 0x0178: return 'Y';
    case 0x0152: return 'O';
    case 0x0153: return 'o';
    default: return '?';
    }
}

QByteArray zahl(qint64 n) { return QByteArray::number(n); }
QByteArray datum(const QDate& d, const char* format) { return d.toString(QString::fromLatin1(format)).toLatin1(); }

// Blocks of 256 bytes, each at most 250 bytes of records and zeros after them.
class Bloecke {
public:
    void anfuegen(const QByteArray& satz)
    {
        if (!m_block.isEmpty() && m_block.size() + satz.size() > kNutzlast)
            schreiben();
        m_block += satz;
    }
    void schreiben()
    {
        m_block.append(kBlock - m_block.size(), '\0');
        m_datei += m_block;
        m_block.clear();
        ++m_anzahl;
    }
    int laengeLetzterBlock() const { return int(m_block.size()); }
    int anzahl() const { return m_anzahl; }
    const QByteArray& datei() const { return m_datei; }

private:
    QByteArray m_block, m_datei;
    int m_anzahl = 0;
};

}

QByteArray DatevExport::DatevFeldFormatieren(const QByteArray& text, int breite, bool rechts, char fuell)
{
    if (text.size() >= breite)
        return text.left(breite);
    const QByteArray pad(breite - text.size(), fuell);
    return rechts ? text + pad : pad + text;
}

QByteArray DatevExport::NullenVoranstellen(int breite, const QByteArray& text)
{
    return text.size() >= breite ? text : QByteArray(breite - text.size(), '0') + text;
}

QByteArray DatevExport::DatevBinaerzahl(int zahl)
{
    QByteArray b(2, '\0');
    b[0] = char(zahl & 0xFF);
    b[1] = char((zahl >> 8) & 0xFF);
    return b;
}

QByteArray DatevExport::AnsiZuOem(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x20 || c == 0x7F)
            out += ' ';
        else if (c < 0x80)
            out += char(c);
        else if (c >= 0xA0 && c <= 0xFF)
            out += char(kLatin1Nach850[c - 0xA0]);
        else
            out += ersatz(c);
    }
    return out;
}

QByteArray DatevExport::betragZiffern(double betrag)
{
    // Whole cents, so that 0,05 keeps its leading zero ("005").
    const qint64 cent = std::llround(std::fabs(betrag) * 100.0);
    return NullenVoranstellen(3, zahl(cent));
}

QByteArray DatevExport::kopfsatz(const DatevMandant& m, const QDate& von, const QDate& bis)
{
    QByteArray k;
    k += char(0x1D);
    k += char(0x18);
    k += "1";
    k += "001";
    k += "11";
    k += DatevFeldFormatieren(AnsiZuOem(m.sachbearb), 2, true, ' ');
    k += DatevFeldFormatieren(NullenVoranstellen(7, zahl(m.beraterNr)), 7, true, '0');
    k += DatevFeldFormatieren(NullenVoranstellen(5, zahl(m.mandantenNr)), 5, true, '0');
    k += "00";
    k += datum(von, "MMyy");
    k += datum(von, "ddMMyy");
    k += datum(bis, "ddMMyy");
    k += "001";
    k += QByteArray(36, ' ');
    k += "y";
    return k;
}

QByteArray DatevExport::buchungssatz(const QString& vorzeichen, double umsatz, int konto, int gegenkonto,
                                     const QString& belegfeld, const QDate& d, const QString& text, const QString& stSatz)
{
    QByteArray s;
    s += vorzeichen == QLatin1String("-") ? "-" : "+";
    s += betragZiffern(umsatz);
    s += "a";
    s += stSatz.isEmpty() ? zahl(gegenkonto) : stSatz.toLatin1() + NullenVoranstellen(5, zahl(gegenkonto));
    s += "b";
    const QString beleg = belegfeld.trimmed();
    s += beleg.isEmpty() ? QByteArray("0") : AnsiZuOem(beleg);
    s += "d";
    s += datum(d, "ddMM");
    s += "e";
    s += zahl(konto);
    s += char(0x1E);
    QString t = text.trimmed();
    t.remove(QChar(0x00B7));
    s += AnsiZuOem(t.left(30));
    s += char(0x1C);
    s += "o1";
    s += "y";
    return s;
}

QByteArray DatevExport::steuerungssatz(const DatevMandant& m, const QDate& von, const QDate& bis, int bloecke, int zOffset)
{
    QByteArray v;
    v += "001   ";
    v += DatevFeldFormatieren(NullenVoranstellen(7, zahl(m.beraterNr)), 7, true, '0');
    v += DatevFeldFormatieren(AnsiZuOem(m.steuerberater), 9, true, ' ');
    v += " ";
    v += DatevBinaerzahl(1);
    v += DatevBinaerzahl(1);
    v += QByteArray(37, ' ');
    v += "V";
    v += DatevBinaerzahl(1);
    v += "11";
    v += DatevFeldFormatieren(AnsiZuOem(m.sachbearb), 2, true, ' ');
    v += DatevFeldFormatieren(NullenVoranstellen(7, zahl(m.beraterNr)), 7, true, '0');
    v += DatevFeldFormatieren(NullenVoranstellen(5, zahl(m.mandantenNr)), 5, true, '0');
    v += "00";
    v += datum(von, "MMyy");
    v += "0000";
    v += datum(von, "ddMMyy");
    v += datum(bis, "ddMMyy");
    v += "001";
    v += QByteArray(4, ' ');
    v += DatevBinaerzahl(bloecke);
    v += DatevBinaerzahl(zOffset);
    v += DatevBinaerzahl(1);
    v += QByteArray(8, ' ');
    v += " ";
    v += "1";
    return v;
}

DatevExport::Dateien DatevExport::erzeugen(const std::vector<DatevJournalZeile>& zeilen, const DatevMandant& m,
                                           const QDate& von, const QDate& bis, int transit, double summe)
{
    Dateien d;
    d.satzanzahl = int(zeilen.size());
    d.mandantensumme = summe;
    // The records first: the rewrites below change the closing sum.
    QList<QByteArray> saetze;
    for (const DatevJournalZeile& z : zeilen) {
        const bool aufwand = z.artSoll == 1 && z.artHaben == 1;
        const bool bestand = z.artSoll >= 2 && z.artSoll <= 19 && z.artHaben >= 2 && z.artHaben <= 19;
        const bool verrechnung = z.artSoll >= 60 && z.artSoll <= 64 && z.artHaben >= 10 && z.artHaben <= 18
            && z.vorzeichen == QLatin1String("-") && z.textExp.trimmed().contains(QLatin1String("Verr."));
        if (aufwand || bestand) {
            // A transfer between like accounts goes through the transit account.
            saetze << buchungssatz(z.vorzeichen, z.umsatz, transit, z.gegenkonto, z.belegfeld1, z.datum, z.textExp, z.stSatz);
            saetze << buchungssatz(z.vorzeichen, z.umsatz, z.konto, transit, z.belegfeld1, z.datum, z.textExp, z.stSatz);
            d.mandantensumme += z.vorzeichen == QLatin1String("+") ? std::fabs(z.umsatz) : -std::fabs(z.umsatz);
            ++d.satzanzahl;
        } else if (verrechnung) {
            // An offset credit is handed over as a positive booking the other way round.
            saetze << buchungssatz(QStringLiteral("+"), z.umsatz, z.gegenkonto, z.konto, z.belegfeld1, z.datum, z.textExp,
                                   z.stSatz);
            d.mandantensumme += 2 * std::fabs(z.umsatz);
        } else {
            saetze << buchungssatz(z.vorzeichen, z.umsatz, z.konto, z.gegenkonto, z.belegfeld1, z.datum, z.textExp, z.stSatz);
        }
    }
    if (saetze.isEmpty())
        saetze << QByteArray();
    // The header opens the first record, the closing sum ends the last one: each
    // travels in the block of its record.
    saetze.first().prepend(kopfsatz(m, von, bis));
    const double s = std::round(d.mandantensumme * 100.0) / 100.0;
    QByteArray schluss = s >= 0 ? "x" : "w";
    schluss += NullenVoranstellen(12, betragZiffern(s));
    schluss += "yz";
    saetze.last() += schluss;
    Bloecke b;
    for (const QByteArray& satz : saetze)
        b.anfuegen(satz);
    d.zOffset = b.laengeLetzterBlock() - 1;
    b.schreiben();
    d.bloecke = b.anzahl();
    d.de001 = b.datei();
    d.dv01 = steuerungssatz(m, von, bis, d.bloecke, d.zOffset);
    return d;
}

DatevExport::Ergebnis DatevExport::ausfuehren(Database& db, const DatevJournal& journal, const DatevMandant& m,
                                              const std::function<bool(const QString&)>& frage,
                                              const std::function<void(int, int)>& fortschritt)
{
    Ergebnis e;
    e.satzanzahl = int(journal.zeilen().size());
    e.mandantensumme = journal.mandantensumme();
    if (journal.zeilen().empty()) {
        e.meldung = Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
        return e;
    }
    if (journal.von().year() != journal.bis().year()) {
        e.meldung = kMsgMehrereJahre;
        return e;
    }
    const QString pfad = m.pfad.endsWith(u'/') ? m.pfad : m.pfad + u'/';
    if (QFileInfo::exists(pfad + QStringLiteral("DE001"))
        && !frage(QStringLiteral("In \"") + pfad + QStringLiteral("\" ist bereits eine DATEV-Exportdatei vorhanden. "
                                                                 "Wollen Sie diese überschreiben?")))
        return e;
    const QVariant transit = db.scalar(QStringLiteral("select DATEVKNR from KONTEN where ONR=0 and KNR=99990"));
    if (transit.isNull()) {
        e.meldung = kMsgDurchlaufkonto;
        return e;
    }
    const int n = int(journal.zeilen().size());
    if (fortschritt)
        for (int i = 1; i <= n; ++i)
            fortschritt(i, n);
    const Dateien d = erzeugen(journal.zeilen(), m, journal.von(), journal.bis(), transit.toInt(), journal.mandantensumme());
    // Both files appear together or not at all; a failure keeps the previous pair.
    FileWrite::PendingFile de001, dv01;
    if (!de001.prepare(pfad + QStringLiteral("DE001"), d.de001)) {
        e.meldung = QStringLiteral("Fehler beim anlegen von Datei \"") + pfad + QStringLiteral("DE001\". ")
            + QStringLiteral("Überprüfen Sie den eingestellten Pfad in den Mandanten-Daten.");
        return e;
    }
    const QString dv01Fehler = QStringLiteral("Fehler: Datei \"") + pfad + QStringLiteral("DV01\" konnte ")
        + QStringLiteral("nicht angelegt werden. Überprüfen Sie den Pfad in den Mandanten-Stammdaten");
    if (!dv01.prepare(pfad + QStringLiteral("DV01"), d.dv01)) {
        e.meldung = dv01Fehler;
        return e;
    }
    // Should the second rename fail, the first file goes back to what it was.
    QFile alt(pfad + QStringLiteral("DE001"));
    const bool altDa = alt.open(QIODevice::ReadOnly);
    const QByteArray altesDE001 = altDa ? alt.readAll() : QByteArray();
    alt.close();
    if (!de001.commit()) {
        e.meldung = dv01Fehler;
        return e;
    }
    if (!dv01.commit()) {
        if (altDa)
            FileWrite::replaceFile(pfad + QStringLiteral("DE001"), altesDE001);
        else
            QFile::remove(pfad + QStringLiteral("DE001"));
        e.meldung = dv01Fehler;
        return e;
    }
    e.geschrieben = true;
    e.satzanzahl = d.satzanzahl;
    e.mandantensumme = d.mandantensumme;
    e.meldung = QStringLiteral("DATEV-Exportdateien wurden in \"") + pfad + QStringLiteral("\" erstellt.");
    return e;
}

}
