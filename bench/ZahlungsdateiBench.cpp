// A DTAUS and a SEPA run of 10,000 transfer orders from two paying accounts (the
// file built, written under a temporary name and put in place, a UEBDTA row per
// transfer and per collector, every order marked as written, one unit of work)
// beside a plain reference in interleaved rounds doing the same work: the same
// orders made into the same file by plain code (records field by field, the XML
// line by line with the same character rule), the run numbers drawn from the
// generator, the same note of the pending file committed before the file is on
// the disk, the same rows inserted and the same orders marked by one prepared
// statement each, the file flushed to the disk before the commit and renamed
// after it. Once, outside the timing, the reference's rows and file are compared
// with the program's and its SEPA file is checked against the schema; the
// program checks its own file in every run, as it must before a bank gets it.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "receivables/SEPADateipruefung.h"
#include "receivables/Ueberweisungslauf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

using namespace domv;

namespace {
constexpr int kAuftraege = 10000;
constexpr double kZiel = 1.2;
const QDate kDatum(2010, 5, 3);
const QDateTime kJetzt(QDate(2010, 5, 3), QTime(9, 30, 15, 250));

void fillOrders(Database& db)
{
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, INHABER, BLZ, KONTO, BIC, IBAN, KSTAND) values "
                              "(1, 0, 'Giro', 'Commerzbank', 'WEG Lindenhof', '37040044', '532013000', 'COBADEFFXXX', "
                              "'DE89370400440532013000', 0)"));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, INHABER, BLZ, KONTO, BIC, IBAN, KSTAND) values "
                              "(2, 0, 'Rücklage', 'Postbank', 'WEG Lindenhof Rücklage', '20010020', '202051', 'PBNKDEFFXXX', "
                              "'DE02120300000000202051', 0)"));
    Query q(db, QStringLiteral(
                    "insert into AUFTRAG (ANR, AART, DATUM, DRUCKEN, BETRAG, EMPF, EMPFBLZ, EMPFKONTO, EMPFBIC, EMPFIBAN, "
                    "AGEBER, AGEBERBANK, AGEBERBLZ, AGEBERKONTO, AGEBERBIC, AGEBERIBAN, BANKNR, VZWECK1, VZWECK2, ONR, KNR, OP) "
                    "select :ANR, 1, :D, 'J', :B, :E, '37050198', :K, 'COLSDE33XXX', 'DE87200500001234567890', INHABER, "
                    "BEZEICHNUNG, BLZ, KONTO, BIC, IBAN, NR, :V1, 'Abrechnung 2009', 1, :KNR, :OP from BANKEN where NR = :BANK"));
    for (int i = 0; i < kAuftraege; ++i) {
        q.bind(QStringLiteral("ANR"), i + 1);
        q.bind(QStringLiteral("D"), kDatum);
        q.bind(QStringLiteral("B"), 10.0 + (i % 997) * 1.37);
        q.bind(QStringLiteral("E"), QStringLiteral("Mieter Müller %1").arg(i));
        q.bind(QStringLiteral("K"), QString::number(1000000 + i));
        q.bind(QStringLiteral("V1"), QStringLiteral("Guthaben Nebenkosten %1").arg(i));
        q.bind(QStringLiteral("KNR"), 100000 + (i % 200 + 1) * 100);
        q.bind(QStringLiteral("OP"), i % 3 == 0 ? QVariant(i) : QVariant());
        q.bind(QStringLiteral("BANK"), i < kAuftraege / 2 ? 1 : 2);
        q.exec();
    }
}

// ---- plain text rules, as a writer of these files needs them ------------------

// Umlauts and ß spelled out, accented vowels plain (the names a firm's orders hold).
bool ausgeschrieben(char16_t u, std::string& out)
{
    switch (u) {
    case 0xC4: out += "AE"; return true;
    case 0xD6: out += "OE"; return true;
    case 0xDC: out += "UE"; return true;
    case 0xE4: out += "ae"; return true;
    case 0xF6: out += "oe"; return true;
    case 0xFC: out += "ue"; return true;
    case 0xDF: out += "ss"; return true;
    case 0xC0: case 0xC1: out += 'A'; return true;
    case 0xC8: case 0xC9: out += 'E'; return true;
    case 0xE0: case 0xE1: out += 'a'; return true;
    case 0xE8: case 0xE9: out += 'e'; return true;
    default: return false;
    }
}

void trimmen(std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    s = s.substr(a, b - a);
}

// The SEPA character set: letters, digits, ' ( ) + , - . / ? and blanks.
std::string sepaText(const QString& text, size_t laenge, bool ohneLeerzeichen)
{
    std::string out;
    out.reserve(size_t(text.size()) + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || std::strchr("'()+,-./?", char(u)))
            out += char(u);
        else if (u == ' ') {
            if (!ohneLeerzeichen)
                out += ' ';
        } else if (u < 0x100)
            ausgeschrieben(u, out);
    }
    trimmen(out);
    if (out.size() > laenge)
        out.resize(laenge);
    trimmen(out);
    return out;
}

std::string gross(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

qint64 centVon(double betrag) { return std::llround(Money::Round2(betrag) * 100.0); }

std::string betragText(qint64 c)
{
    char b[32];
    std::snprintf(b, sizeof b, "%lld.%02lld", c / 100, c % 100);
    return b;
}

// DTAUS: umlauts spelled out, the text trimmed and cut to the field's 27 places.
QString dtaText(const QString& s, const QString& vorne = {})
{
    QString out = vorne;
    for (const QChar c : s.trimmed()) {
        std::string e;
        if (c == u';')
            out += u' ';
        else if (ausgeschrieben(c.unicode(), e))
            out += QString::fromLatin1(e.data(), qsizetype(e.size()));
        else
            out += c;
    }
    return out.left(27);
}

// A fixed-width record: each field put at its place, texts left and blank-filled,
// numbers right and zero-filled; letters in upper case.
class Satz {
public:
    explicit Satz(int laenge) : m_s(size_t(laenge), ' ') {}
    void text(int pos, int breite, const QString& t)
    {
        const QByteArray b = t.toLatin1();
        std::memcpy(&m_s[size_t(pos - 1)], b.constData(), size_t(std::min<qsizetype>(b.size(), breite)));
    }
    void zahl(int pos, int breite, const QString& t) { zahlText(pos, breite, t.toLatin1().toStdString()); }
    void zahl(int pos, int breite, qint64 n) { zahlText(pos, breite, std::to_string(n)); }
    void fest(int pos, const char* t) { std::memcpy(&m_s[size_t(pos - 1)], t, std::strlen(t)); }
    std::string fertig() { return gross(std::move(m_s)); }

private:
    void zahlText(int pos, int breite, const std::string& t)
    {
        const size_t n = std::min(t.size(), size_t(breite));
        std::memset(&m_s[size_t(pos - 1)], '0', size_t(breite) - n);
        std::memcpy(&m_s[size_t(pos - 1) + size_t(breite) - n], t.data(), n);
    }
    std::string m_s;
};

QString ziffernVon(const QString& s)
{
    QString out;
    for (const QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

QString ohneLeerzeichen(const QString& s)
{
    QString out = s;
    out.remove(u' ');
    return out;
}

QString praefix(const QVariant& onr, const QVariant& knr)
{
    if (onr.isNull() || knr.isNull() || onr.toInt() <= 0 || knr.toInt() < 100000 || knr.toInt() >= 300000)
        return {};
    const int k = knr.toInt();
    const int einheit = (k < 200000 ? k - 100000 : k - 200000) / 100;
    return einheit > 0 ? QStringLiteral("O%1W%2 ").arg(onr.toInt()).arg(einheit) : QString();
}

struct Verbindung {
    TMain_DM dm;
    QTemporaryDir ziel;
    std::vector<Ueberweisungslauf::Auftrag> auftraege;
    Verbindung()
    {
        // The runs' questions take their default answers; nothing is shown.
        setMessageHandler([](const Message& m) { return defaultAnswer(m.buttons); });
        dm.mainDatabase.open(bench::schemaDatabase(QStringLiteral("bench.fdb"), fillOrders));
        Dataset ds(db(), QStringLiteral("AuftrIBDataSet"), QStringLiteral("select * from auftrag where AART=1 order by BankNR, Datum, Empf"));
        ds.open();
        auftraege = Ueberweisungslauf::auftraege(ds);
    }
    ~Verbindung() { setMessageHandler({}); }
    Database& db() { return dm.mainDatabase; }
    QString ordner() const { return ziel.path() + u'/'; }
    // Every run starts without the rows and files of the last one.
    void leeren()
    {
        db().execute(QStringLiteral("delete from UEBDTA"));
        db().execute(QStringLiteral("update AUFTRAG set DRUCKEN='J'"));
        db().commitRetaining();
        for (const QString& f : QDir(ziel.path()).entryList(QDir::Files))
            QFile::remove(ziel.path() + u'/' + f);
    }
    qint64 generator(const char* name, qint64 schritt = 0)
    {
        return db().scalar(QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(QLatin1String(name)).arg(schritt)).toLongLong();
    }

    // ---- the plain reference ----------------------------------------------

    struct Zeile {
        const Ueberweisungslauf::Auftrag* a; // null: the collector of a group
        int lauf;
        int anzahl;
        double summe;
    };

    // The note of the pending file, committed before the file is on the disk,
    // as every run's file needs one; the bytes on the disk under a temporary name.
    int notizUndDatei(const QString& pfad, const std::string& bytes, QString& temp)
    {
        {
            Query alt(db(), QStringLiteral("select NR, ZIEL, TEMPDATEI, STAND, PID from ZAHLDATEI where RECHNER=:R"));
            alt.bind(QStringLiteral("R"), QSysInfo::machineHostName());
            alt.exec();
            while (alt.next()) {
            }
        }
        const int nr = int(db().genId(QStringLiteral("ZAHLDATEI_NR_GEN")));
        temp = pfad + u'.' + QString::number(nr) + QStringLiteral(".tmp");
        {
            UnitOfWork uow(db());
            db().execute(QStringLiteral("insert into ZAHLDATEI (NR, ZIEL, TEMPDATEI, STAND, RECHNER, PID, ERSTELLT) "
                                        "values (:NR, :ZIEL, :TEMP, 0, :RECHNER, :PID, :ERSTELLT)"),
                         {{QStringLiteral("NR"), nr}, {QStringLiteral("ZIEL"), QString::fromLatin1(QUrl::toPercentEncoding(pfad, "/"))},
                          {QStringLiteral("TEMP"), QString::fromLatin1(QUrl::toPercentEncoding(temp, "/"))},
                          {QStringLiteral("RECHNER"), QSysInfo::machineHostName()}, {QStringLiteral("PID"), int(::getpid())},
                          {QStringLiteral("ERSTELLT"), QDateTime::currentDateTime()}});
            uow.commit();
        }
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !f.flush()
            || ::fsync(f.handle()) != 0)
            throw std::runtime_error("write failed");
        f.close();
        return nr;
    }

    // The rows of the run and the marks of its orders in one unit of work, the
    // file in place after the commit, the note gone.
    void zeilenUndInKraft(const std::vector<Zeile>& zeilen, int notiz, const QString& temp, const QString& pfad)
    {
        UnitOfWork uow(db());
        Query q(db(), QStringLiteral("insert into uebdta (NR, GKONTO, TEXT, BETRAG, LBNR, ART, OP, ONR, KNR) "
                                     "values (gen_id(UEBDTA_NR_GEN, 1), :GKONTO, :TEXT, :BETRAG, :LBNR, :ART, :OP, :ONR, :KNR)"));
        int bank = 0;
        for (const Zeile& z : zeilen) {
            if (z.a) {
                const auto& a = *z.a;
                bank = a.bankNr;
                const int knr = a.knr.isNull() ? 0 : a.knr.toInt();
                q.bind(QStringLiteral("GKONTO"), a.bankNr);
                q.bind(QStringLiteral("TEXT"), a.vzweck1.isEmpty() ? QVariant() : QVariant(a.vzweck1));
                q.bind(QStringLiteral("BETRAG"), a.betrag);
                q.bind(QStringLiteral("ART"), knr >= 100000 ? 9 : (!a.op.isNull() && a.op.toInt() > 0 ? 62 : 50));
                q.bind(QStringLiteral("OP"), a.op);
                q.bind(QStringLiteral("ONR"), a.onr);
                q.bind(QStringLiteral("KNR"), a.knr);
            } else {
                q.bind(QStringLiteral("GKONTO"), bank);
                q.bind(QStringLiteral("TEXT"), QStringLiteral("Sammel-UEB vom ") + kDatum.toString(QStringLiteral("dd.MM.yyyy"))
                                                   + QStringLiteral(" (Anzahl: ") + QString::number(z.anzahl) + u')');
                q.bind(QStringLiteral("BETRAG"), z.summe);
                q.bind(QStringLiteral("ART"), 3);
                q.bind(QStringLiteral("OP"), QVariant());
                q.bind(QStringLiteral("ONR"), QVariant());
                q.bind(QStringLiteral("KNR"), QVariant());
            }
            q.bind(QStringLiteral("LBNR"), z.lauf);
            q.exec();
        }
        Query mark(db(), QStringLiteral("update AUFTRAG set DRUCKEN='N' where ANR=:ANR"));
        for (const auto& a : auftraege) {
            mark.bind(QStringLiteral("ANR"), a.anr);
            mark.exec();
        }
        db().execute(QStringLiteral("update ZAHLDATEI set STAND=1 where NR=:NR"), {{QStringLiteral("NR"), notiz}});
        uow.commit();
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(pfad).constData()) != 0)
            throw std::runtime_error("rename failed");
        UnitOfWork weg(db());
        db().execute(QStringLiteral("delete from ZAHLDATEI where NR=:NR"), {{QStringLiteral("NR"), notiz}});
        weg.commit();
    }

    // The DTAUS file: per paying account an A record, a C record per transfer
    // (with one extension: the second purpose line), an E record with the sums.
    void dtausPlain()
    {
        const QString erstellt = kDatum.toString(QStringLiteral("ddMMyy"));
        std::string bytes;
        bytes.reserve(auftraege.size() * 256 + 1024);
        std::vector<Zeile> zeilen;
        zeilen.reserve(auftraege.size() + 4);
        QString konto, name, blz, eigenesKonto;
        int lauf = 0, anzahl = 0;
        bool offen = false;
        qint64 cent = 0, kontenSumme = 0, blzSumme = 0;
        double summe = 0;
        auto schliessen = [&] {
            Satz e(128);
            e.fest(1, "0128E");
            e.zahl(11, 7, anzahl);
            e.zahl(18, 13, 0);
            e.zahl(31, 17, kontenSumme);
            e.zahl(48, 17, blzSumme);
            e.zahl(65, 13, cent);
            bytes += e.fertig();
            zeilen.push_back({nullptr, lauf, anzahl, summe});
        };
        for (const auto& a : auftraege) {
            if (!offen || a.ageberKonto != konto) {
                if (offen)
                    schliessen();
                offen = true;
                konto = a.ageberKonto;
                name = dtaText(a.ageber);
                blz = ohneLeerzeichen(a.ageberBlz);
                eigenesKonto = ohneLeerzeichen(a.ageberKonto);
                lauf = int(db().genId(QStringLiteral("UEBDTA_LBNR_GEN")));
                anzahl = 0;
                cent = kontenSumme = blzSumme = 0;
                summe = 0;
                Satz s(128);
                s.fest(1, "0128A");
                s.fest(6, "GK");
                s.zahl(8, 8, blz);
                s.fest(16, "00000000");
                s.text(24, 27, name);
                s.text(51, 6, erstellt);
                s.zahl(61, 10, eigenesKonto);
                s.fest(71, "0000000000");
                s.fest(128, "1");
                bytes += s.fertig();
            }
            const QString empfBlz = ziffernVon(a.empfBlz), empfKonto = ziffernVon(a.empfKonto);
            const qint64 c = centVon(a.betrag);
            cent += c;
            kontenSumme += empfKonto.toLongLong();
            blzSumme += empfBlz.toLongLong();
            Satz s(256);
            s.fest(1, "0216C");
            s.fest(6, "00000000");
            s.zahl(14, 8, empfBlz);
            s.zahl(22, 10, empfKonto);
            s.fest(32, "0000000000000");
            s.fest(45, "51000");
            s.zahl(51, 11, 0);
            s.zahl(62, 8, blz);
            s.zahl(70, 10, eigenesKonto);
            s.zahl(80, 11, c);
            s.text(94, 27, dtaText(a.empf));
            s.text(129, 27, name);
            s.text(156, 27, dtaText(a.vzweck1, praefix(a.onr, a.knr)));
            s.fest(183, "1");
            s.fest(186, "0102");
            s.text(190, 27, a.vzweck2.isEmpty() ? QStringLiteral(".") : dtaText(a.vzweck2));
            bytes += s.fertig();
            zeilen.push_back({&a, lauf, 0, 0});
            summe = Money::Round2(summe + Money::Round2(a.betrag));
            ++anzahl;
        }
        schliessen();
        // The DTA character set for umlauts left in a text.
        for (char& ch : bytes) {
            switch (static_cast<unsigned char>(ch)) {
            case 0xC4: case 0xE4: ch = char(0x8E); break;
            case 0xD6: case 0xF6: ch = char(0x99); break;
            case 0xDC: case 0xFC: ch = char(0x9A); break;
            case 0xDF: ch = char(0xE1); break;
            default: break;
            }
        }
        const QString pfad = ordner() + QStringLiteral("DTAUS1");
        QString temp;
        const int notiz = notizUndDatei(pfad, bytes, temp);
        zeilenUndInKraft(zeilen, notiz, temp, pfad);
    }

    // The SEPA credit-transfer file (pain.001.001.09): a payment block per own
    // account, a transaction per order, each line ended by CR LF.
    void sepaPlain()
    {
        db().scalar(QStringLiteral("select SEPA_VERSION from STATUS where NR = 1"));
        const int lauf = int(db().genId(QStringLiteral("UEBDTA_LBNR_GEN")));
        std::string x;
        x.reserve(auftraege.size() * 700 + 4096);
        auto zeile = [&](const std::string& s) {
            x += s;
            x += "\r\n";
        };
        auto blatt = [&](const char* tag, const std::string& inhalt) {
            x += '<';
            x += tag;
            x += '>';
            x += inhalt;
            x += "</";
            x += tag;
            x += ">\r\n";
        };
        const int versatz = kJetzt.offsetFromUtc() / 60;
        char zone[16];
        std::snprintf(zone, sizeof zone, "%c%02d:%02d", versatz < 0 ? '-' : '+', std::abs(versatz) / 60, std::abs(versatz) % 60);
        const std::string zeit = kJetzt.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")).toStdString() + zone;
        const std::string msgId = kJetzt.toString(QStringLiteral("yy-MM-dd-hhmm")).toStdString() + '/' + std::to_string(lauf);
        const std::string datum = kDatum.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        const std::string ns = "urn:iso:std:iso:20022:tech:xsd:pain.001.001.09";

        // The groups, their sums and the rows, before the header that names the total.
        struct Gruppe {
            size_t von, bis;
            qint64 cent;
        };
        std::vector<Gruppe> gruppen;
        std::vector<Zeile> zeilen;
        zeilen.reserve(auftraege.size() + 4);
        qint64 gesamt = 0;
        double summe = 0;
        for (size_t i = 0; i < auftraege.size(); ++i) {
            const auto& a = auftraege[i];
            if (gruppen.empty() || a.ageberIban != auftraege[gruppen.back().von].ageberIban
                || a.ageberBic != auftraege[gruppen.back().von].ageberBic) {
                if (!gruppen.empty())
                    zeilen.push_back({nullptr, lauf, int(gruppen.back().bis - gruppen.back().von), summe});
                gruppen.push_back({i, i, 0});
                summe = 0;
            }
            const qint64 c = centVon(a.betrag);
            gruppen.back().bis = i + 1;
            gruppen.back().cent += c;
            gesamt += c;
            summe = Money::Round2(summe + Money::Round2(a.betrag));
            zeilen.push_back({&a, lauf, 0, 0});
        }
        zeilen.push_back({nullptr, lauf, int(gruppen.back().bis - gruppen.back().von), summe});

        const std::string initiator
            = sepaText(Vars ? Vars->VerwName.trimmed() + u' ' + Vars->VerwFirma.trimmed() : QString(), 70, false);
        zeile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        zeile("<Document xmlns=\"" + ns + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + ns
              + " pain.001.001.09.xsd\">");
        zeile("<CstmrCdtTrfInitn>");
        zeile("<GrpHdr>");
        blatt("MsgId", msgId);
        blatt("CreDtTm", zeit);
        blatt("NbOfTxs", std::to_string(auftraege.size()));
        blatt("CtrlSum", betragText(gesamt));
        zeile("<InitgPty>");
        blatt("Nm", initiator.empty() ? sepaText(auftraege.front().ageber, 70, false) : initiator);
        zeile("</InitgPty>");
        zeile("</GrpHdr>");
        Query bankNr(db(), QStringLiteral("select NR from BANKEN where BIC=:BIC and IBAN=:IBAN"));
        int zaehler = 0;
        for (size_t g = 0; g < gruppen.size(); ++g) {
            const auto& erste = auftraege[gruppen[g].von];
            bankNr.bind(QStringLiteral("BIC"), erste.ageberBic);
            bankNr.bind(QStringLiteral("IBAN"), erste.ageberIban);
            bankNr.exec();
            const std::string bank = bankNr.next() ? std::to_string(bankNr.value(0).toInt()) : std::string();
            bankNr.close();
            zeile("<PmtInf>");
            blatt("PmtInfId", msgId + '/' + bank + '-' + std::to_string(g + 1));
            blatt("PmtMtd", "TRF");
            blatt("NbOfTxs", std::to_string(gruppen[g].bis - gruppen[g].von));
            blatt("CtrlSum", betragText(gruppen[g].cent));
            zeile("<PmtTpInf>");
            blatt("InstrPrty", "NORM");
            zeile("<SvcLvl>");
            blatt("Cd", "SEPA");
            zeile("</SvcLvl>");
            zeile("</PmtTpInf>");
            zeile("<ReqdExctnDt>");
            blatt("Dt", datum);
            zeile("</ReqdExctnDt>");
            zeile("<Dbtr>");
            blatt("Nm", sepaText(erste.ageber, 70, false));
            zeile("</Dbtr>");
            zeile("<DbtrAcct>");
            zeile("<Id>");
            blatt("IBAN", gross(sepaText(erste.ageberIban, 34, true)));
            zeile("</Id>");
            blatt("Ccy", "EUR");
            zeile("</DbtrAcct>");
            zeile("<DbtrAgt>");
            zeile("<FinInstnId>");
            blatt("BICFI", gross(sepaText(erste.ageberBic, 11, true)));
            zeile("</FinInstnId>");
            zeile("</DbtrAgt>");
            blatt("ChrgBr", "SLEV");
            const std::string stamm = msgId + '/' + (bank.empty() ? std::string() : bank + '/');
            for (size_t i = gruppen[g].von; i < gruppen[g].bis; ++i) {
                const auto& a = auftraege[i];
                zeile("<CdtTrfTxInf>");
                zeile("<PmtId>");
                blatt("EndToEndId", stamm + std::to_string(zaehler++));
                zeile("</PmtId>");
                zeile("<Amt>");
                x += "<InstdAmt Ccy=\"EUR\">" + betragText(centVon(a.betrag)) + "</InstdAmt>\r\n";
                zeile("</Amt>");
                const std::string bic = gross(sepaText(a.empfBic, 11, true));
                if (!bic.empty()) {
                    zeile("<CdtrAgt>");
                    zeile("<FinInstnId>");
                    blatt("BICFI", bic);
                    zeile("</FinInstnId>");
                    zeile("</CdtrAgt>");
                }
                zeile("<Cdtr>");
                blatt("Nm", sepaText(a.empf, 70, false));
                zeile("</Cdtr>");
                zeile("<CdtrAcct>");
                zeile("<Id>");
                blatt("IBAN", gross(sepaText(a.empfIban, 34, true)));
                zeile("</Id>");
                zeile("</CdtrAcct>");
                const std::string zweck = sepaText(a.vzweck1 + u' ' + a.vzweck2, 140, false);
                if (!zweck.empty()) {
                    zeile("<RmtInf>");
                    blatt("Ustrd", zweck);
                    zeile("</RmtInf>");
                }
                zeile("</CdtTrfTxInf>");
            }
            zeile("</PmtInf>");
        }
        zeile("</CstmrCdtTrfInitn>");
        zeile("</Document>");
        const QString pfad = ordner() + QStringLiteral("SEPA_UEBERWEISUNG_")
            + QString::fromStdString(zeit).remove(u':') + QStringLiteral(".XML");
        QString temp;
        const int notiz = notizUndDatei(pfad, x, temp);
        zeilenUndInKraft(zeilen, notiz, temp, pfad);
    }

    bool programm(bool sepa)
    {
        const auto lauf = sepa ? Ueberweisungslauf::SEPALauf(db(), auftraege, ordner(), kDatum, kDatum, kJetzt)
                               : Ueberweisungslauf::DTAUSLauf(db(), auftraege, ordner(), kDatum, {}, kDatum);
        return lauf.ergebnis == Ueberweisungslauf::Ergebnis::Erstellt;
    }
    void referenz(bool sepa) { sepa ? sepaPlain() : dtausPlain(); }

    // What a run leaves: its rows (run numbers counted from the run's first), the
    // marks, the notes and every file of the folder with its bytes.
    QStringList ergebnis()
    {
        QStringList out = bench::zeilenAlsText(
            db(), QStringLiteral("select GKONTO, TEXT, BETRAG, LBNR - (select min(LBNR) from UEBDTA), ART, OP, ONR, KNR from UEBDTA order by NR"));
        out << bench::zeilenAlsText(db(), QStringLiteral("select count(*) from AUFTRAG where DRUCKEN='N'"));
        out << bench::zeilenAlsText(db(), QStringLiteral("select count(*) from ZAHLDATEI"));
        for (const QString& f : QDir(ziel.path()).entryList(QDir::Files)) {
            QFile d(ziel.path() + u'/' + f);
            d.open(QIODevice::ReadOnly);
            out << f;
            out << QString::fromLatin1(d.readAll()).split(QStringLiteral("\n"));
        }
        return out;
    }
};

void laufen(benchmark::State& state, bool sepa, const char* name)
{
    Verbindung v;
    // Once: both leave the same rows and the same file; the same run numbers
    // for both, so that the file's message names match.
    v.leeren();
    const qint64 lauf = v.generator("UEBDTA_LBNR_GEN");
    if (!v.programm(sepa)) {
        state.SkipWithError("run failed");
        return;
    }
    const QStringList programm = v.ergebnis();
    v.leeren();
    v.generator("UEBDTA_LBNR_GEN", lauf - v.generator("UEBDTA_LBNR_GEN"));
    v.referenz(sepa);
    const QStringList referenz = v.ergebnis();
    if (const QString u = bench::ersterUnterschied(programm, referenz); !u.isEmpty())
        bench::verschiedeneErgebnisse(QString::fromLatin1(name) + QStringLiteral(": ") + u);
    if (programm.size() < kAuftraege)
        bench::verschiedeneErgebnisse(QStringLiteral("%1: the run left too few rows").arg(QLatin1String(name)));
    if (sepa) {
        const QStringList dateien = QDir(v.ziel.path()).entryList(QDir::Files);
        QFile d(v.ziel.path() + u'/' + dateien.value(0));
        d.open(QIODevice::ReadOnly);
        const QByteArray xml = d.readAll();
        QElapsedTimer uhr;
        uhr.start();
        if (const QString f = SEPADateipruefung::ersterFehler(xml, QStringLiteral("pain.001.001.09")); !f.isEmpty())
            bench::verschiedeneErgebnisse(QStringLiteral("the reference's SEPA file fails its schema: ") + f);
        // What the program's check of its file takes of its time.
        std::printf("%s: the check against the schema takes %.1f ms (%lld bytes)\n", name, double(uhr.nsecsElapsed()) / 1e6,
                    qlonglong(xml.size()));
    }
    bool fehler = false;
    bench::imWechsel(
        state, name, [&] { fehler |= !v.programm(sepa); }, [&] { v.referenz(sepa); }, kZiel, [&](bool) { v.leeren(); });
    if (fehler)
        state.SkipWithError("run failed");
}
}

static void BM_DTAUSLaufImWechsel(benchmark::State& state) { laufen(state, false, "BM_DTAUSLaufImWechsel"); }
static void BM_SEPALaufImWechsel(benchmark::State& state) { laufen(state, true, "BM_SEPALaufImWechsel"); }
BENCHMARK(BM_DTAUSLaufImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(25);
BENCHMARK(BM_SEPALaufImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(25);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}
