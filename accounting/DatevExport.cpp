#include "accounting/DatevExport.h"
#include "accounting/DatevFormat.h"
#include "core/FileWrite.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <memory>
#include <optional>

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

DatevExport::Saetze DatevExport::saetze(const std::vector<DatevJournalZeile>& zeilen, int transit, double summe)
{
    Saetze r;
    r.anzahl = int(zeilen.size());
    r.summe = summe;
    r.liste.reserve(zeilen.size());
    const Seite durchlauf{transit, 0, 99990, 0};
    for (const DatevJournalZeile& z : zeilen) {
        const Seite soll{z.konto, z.onrSoll, z.kSoll, z.artSoll};
        const Seite haben{z.gegenkonto, z.onrHaben, z.kHaben, z.artHaben};
        const bool aufwand = z.artSoll == 1 && z.artHaben == 1;
        const bool bestand = z.artSoll >= 2 && z.artSoll <= 19 && z.artHaben >= 2 && z.artHaben <= 19;
        const bool verrechnung = z.artSoll >= 60 && z.artSoll <= 64 && z.artHaben >= 10 && z.artHaben <= 18
            && z.vorzeichen == QLatin1String("-") && z.textExp.trimmed().contains(QLatin1String("Verr."));
        if (aufwand || bestand) {
            // A transfer between like accounts goes through the transit account.
            r.liste.push_back({z.vorzeichen, z.umsatz, durchlauf, haben, &z});
            r.liste.push_back({z.vorzeichen, z.umsatz, soll, durchlauf, &z});
            r.summe += z.vorzeichen == QLatin1String("+") ? std::fabs(z.umsatz) : -std::fabs(z.umsatz);
            ++r.anzahl;
        } else if (verrechnung) {
            // An offset credit is handed over as a positive booking the other way round.
            r.liste.push_back({QStringLiteral("+"), z.umsatz, haben, soll, &z});
            r.summe += 2 * std::fabs(z.umsatz);
        } else {
            r.liste.push_back({z.vorzeichen, z.umsatz, soll, haben, &z});
        }
    }
    return r;
}

DatevExport::Dateien DatevExport::erzeugen(const std::vector<DatevJournalZeile>& zeilen, const DatevMandant& m,
                                           const QDate& von, const QDate& bis, int transit, double summe)
{
    Dateien d;
    // The records first: the rewrites change the closing sum.
    const Saetze alle = saetze(zeilen, transit, summe);
    d.satzanzahl = alle.anzahl;
    d.mandantensumme = alle.summe;
    QList<QByteArray> saetze;
    for (const Satz& sz : alle.liste) {
        const DatevJournalZeile& z = *sz.zeile;
        saetze << buchungssatz(sz.vorzeichen, sz.umsatz, sz.soll.konto, sz.haben.konto, z.belegfeld1, z.datum, z.textExp,
                               z.stSatz);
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

namespace {

// Puts the files in place together: each is written whole under a temporary
// name first, and should one of them fail to go in place, those before it get
// back what they held. -1 when all are written, else the index of the file
// that failed; every target is then as it was.
int zusammenSchreiben(const QList<QPair<QString, QByteArray>>& dateien)
{
    std::vector<std::unique_ptr<FileWrite::PendingFile>> neu;
    for (int i = 0; i < dateien.size(); ++i) {
        neu.push_back(std::make_unique<FileWrite::PendingFile>());
        if (!neu.back()->prepare(dateien[i].first, dateien[i].second))
            return i;
    }
    QList<std::optional<QByteArray>> vorher;
    for (const auto& [pfad, daten] : dateien) {
        QFile alt(pfad);
        vorher << (alt.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(alt.readAll()) : std::nullopt);
    }
    for (int i = 0; i < dateien.size(); ++i) {
        if (neu[size_t(i)]->commit())
            continue;
        for (int j = 0; j < i; ++j) {
            if (vorher[j])
                FileWrite::replaceFile(dateien[j].first, *vorher[j]);
            else
                QFile::remove(dateien[j].first);
        }
        return i;
    }
    return -1;
}

QString anlegenFehler(const QString& datei)
{
    return QStringLiteral("Fehler beim anlegen von Datei \"") + datei + QStringLiteral("\". ")
        + QStringLiteral("Überprüfen Sie den eingestellten Pfad in den Mandanten-Daten.");
}

}

DatevExport::Ergebnis DatevExport::ausfuehren(Database& db, const DatevJournal& journal, const DatevMandant& m,
                                              const std::function<bool(const QString&)>& frage,
                                              const std::function<void(int, int)>& fortschritt, const QDateTime& jetzt)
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
    const bool alt = m.format == DatevMandant::Dateiformat::Uebergabedateien;
    const QString pfad = m.pfad.endsWith(u'/') ? m.pfad : m.pfad + u'/';
    QStringList namen;
    if (alt)
        namen = {QStringLiteral("DE001"), QStringLiteral("DV01")};
    else
        for (const DatevFormat::Art art : {DatevFormat::Art::Buchungsstapel, DatevFormat::Art::Kontenbeschriftungen,
                                           DatevFormat::Art::DebitorenKreditoren})
            namen << DatevFormat::dateiname(art, journal.von(), journal.bis());
    // The old pair is asked about by its data file; the DATEV format's files each.
    bool vorhanden = false;
    for (const QString& name : alt ? namen.mid(0, 1) : namen)
        vorhanden = vorhanden || QFileInfo::exists(pfad + name);
    if (vorhanden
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
    QList<QPair<QString, QByteArray>> dateien;
    int satzanzahl = 0;
    double summe = 0;
    if (alt) {
        const Dateien d = erzeugen(journal.zeilen(), m, journal.von(), journal.bis(), transit.toInt(), journal.mandantensumme());
        dateien = {{pfad + namen[0], d.de001}, {pfad + namen[1], d.dv01}};
        satzanzahl = d.satzanzahl;
        summe = d.mandantensumme;
    } else {
        const Saetze s = saetze(journal.zeilen(), transit.toInt(), journal.mandantensumme());
        const DatevFormat::Kopf kopf = DatevFormat::kopf(db, m, journal.von(), journal.bis(),
                                                         jetzt.isValid() ? jetzt : QDateTime::currentDateTime());
        const DatevFormat::Dateien d = DatevFormat::erzeugen(s.liste, DatevFormat::stammdatenLesen(db, s.liste), kopf, m);
        if (!d.fehler.isEmpty()) {
            e.meldung = d.fehler;
            return e;
        }
        dateien = {{pfad + namen[0], d.buchungsstapel}, {pfad + namen[1], d.kontenbeschriftungen},
                   {pfad + namen[2], d.debitorenKreditoren}};
        satzanzahl = s.anzahl;
        summe = s.summe;
    }
    // The files appear together or not at all; a failure keeps the previous ones.
    const int fehler = zusammenSchreiben(dateien);
    if (fehler >= 0) {
        if (alt && fehler == 1)
            e.meldung = QStringLiteral("Fehler: Datei \"") + pfad + QStringLiteral("DV01\" konnte ")
                + QStringLiteral("nicht angelegt werden. Überprüfen Sie den Pfad in den Mandanten-Stammdaten");
        else
            e.meldung = anlegenFehler(dateien[fehler].first);
        return e;
    }
    e.geschrieben = true;
    e.satzanzahl = satzanzahl;
    e.mandantensumme = summe;
    e.meldung = QStringLiteral("DATEV-Exportdateien wurden in \"") + pfad + QStringLiteral("\" erstellt.");
    return e;
}

}
