#include "bench/support/FirmDatabase.h"

#include "core/AppPaths.h"
#include "core/db/Database.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <firebird/Interface.h>

#ifndef DOMV_BENCH_CACHE_DIR
#define DOMV_BENCH_CACHE_DIR ""
#endif

namespace domv::bench {

namespace {

// Raised whenever the rows the builder writes change, so cached files are rebuilt.
constexpr int kBuilderVersion = 1;

// A small deterministic generator: the same size always gives the same rows.
struct Random {
    std::uint64_t s;
    explicit Random(std::uint64_t seed)
        : s(seed * 0x9E3779B97F4A7C15ull + 1)
    {
    }
    std::uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return std::uint32_t(s >> 11);
    }
    int below(int n) { return int(next() % std::uint32_t(n)); }
};

QString schemaHash()
{
    schema::ddlText(QStringLiteral("core.sql")); // makes the embedded scripts readable
    QCryptographicHash h(QCryptographicHash::Sha1);
    QStringList files;
    QDirIterator it(QStringLiteral(":/schema"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) {
            h.addData(f.toUtf8());
            h.addData(file.readAll());
        }
    }
    h.addData(QByteArray::number(kBuilderVersion));
    return QString::fromLatin1(h.result().toHex().left(10));
}

QString tenantText(int enr) { return QStringLiteral("B.%1.00").arg(enr, 3, 10, QLatin1Char('0')); }
QString ownerText(int enr) { return QStringLiteral("E.%1.00").arg(enr, 3, 10, QLatin1Char('0')); }
QString bankText(int onr) { return QStringLiteral("Bank %1").arg(onr, 3, 10, QLatin1Char('0')); }

void insertMasterData(Database& db, const FirmSize& size)
{
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwaltung') matching (NR)"));
    QString gaCols, gaVals;
    for (int i = 1; i <= 99; ++i) {
        gaCols += QStringLiteral(", GA%1").arg(i);
        gaVals += QStringLiteral(", 0");
    }
    Query haus(db, QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, VERWNR, BSONST%1) "
                                  "values (:ONR, :OBEZ, :STR, '10115 Berlin', 1, 0%2)")
                       .arg(gaCols, gaVals));
    Query bank(db, QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, IBAN, KSTAND) "
                                  "values (:NR, 1, :KURZ, 'Hausbank', :IBAN, 0)"));
    Query objBank(db, QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:ONR, :NR, 1000)"));
    Query wohnung(db, QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (:ONR, :ENR, :EBEZ, 'Wohnung')"));
    // A new house may bring accounts of its payment kinds already (the schema's triggers).
    Query konto(db, QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                   "values (:ONR, :KNR, :KNRSTR, :KBEZ, :KKLASSE, :KBEW, 0, 0, 0) matching (ONR, KNR)"));
    struct Ledger {
        int knr;
        const char* name;
        int klasse;
    };
    static const Ledger ledgers[] = {{1000, "Girokonto", 20},   {4000, "Hausstrom", 40}, {4010, "Wasser", 40},
                                     {4020, "Hausmeister", 40}, {4030, "Versicherung", 40}, {4040, "Reparaturen", 40},
                                     {60000, "Miete", 10},      {60100, "Hausgeld", 15}};
    const QString ONR = QStringLiteral("ONR"), KNR = QStringLiteral("KNR"), KNRSTR = QStringLiteral("KNRSTR"),
                  KBEZ = QStringLiteral("KBEZ"), KKLASSE = QStringLiteral("KKLASSE"), KBEW = QStringLiteral("KBEW");
    for (int onr = 1; onr <= size.houses; ++onr) {
        haus.bind(ONR, onr);
        haus.bind(QStringLiteral("OBEZ"), QStringLiteral("Haus %1").arg(onr));
        haus.bind(QStringLiteral("STR"), QStringLiteral("Hauptstraße %1").arg(onr));
        haus.exec();
        bank.bind(QStringLiteral("NR"), onr);
        bank.bind(QStringLiteral("KURZ"), bankText(onr));
        bank.bind(QStringLiteral("IBAN"), QStringLiteral("DE02120300000000%1").arg(onr, 6, 10, QLatin1Char('0')));
        bank.exec();
        for (const Ledger& l : ledgers) {
            konto.bind(ONR, onr);
            konto.bind(KNR, l.knr);
            konto.bind(KNRSTR, QVariant());
            konto.bind(KBEZ, QString::fromUtf8(l.name));
            konto.bind(KKLASSE, l.klasse);
            konto.bind(KBEW, QStringLiteral("N"));
            konto.exec();
        }
        objBank.bind(ONR, onr);
        objBank.bind(QStringLiteral("NR"), onr);
        objBank.exec();
        for (int enr = 1; enr <= size.unitsPerHouse; ++enr) {
            // The person accounts first: the unit row then keeps them and adds its tenant and owner rows.
            konto.bind(ONR, onr);
            konto.bind(KNR, 100000 + enr * 100);
            konto.bind(KNRSTR, tenantText(enr));
            konto.bind(KBEZ, QStringLiteral("Mieter %1").arg(onr * 1000 + enr));
            konto.bind(KKLASSE, 60);
            konto.bind(KBEW, QStringLiteral("J"));
            konto.exec();
            konto.bind(KNR, 200000 + enr * 100);
            konto.bind(KNRSTR, ownerText(enr));
            konto.bind(KBEZ, QStringLiteral("Eigentümer %1").arg(onr * 1000 + enr));
            konto.bind(KKLASSE, 65);
            konto.bind(KBEW, QStringLiteral("N"));
            konto.exec();
            wohnung.bind(ONR, onr);
            wohnung.bind(QStringLiteral("ENR"), enr);
            wohnung.bind(QStringLiteral("EBEZ"), QStringLiteral("Wohnung %1").arg(enr));
            wohnung.exec();
        }
    }
}

// The bookings. Each kind has its own statement so that the same columns are
// NULL in every row of it (the bound message keeps its layout).
struct BookingWriter {
    Database& db;
    const QString BNR = QStringLiteral("BNR"), OS = QStringLiteral("OS"), OH = QStringLiteral("OH"),
                  KS = QStringLiteral("KS"), KH = QStringLiteral("KH"), AS = QStringLiteral("AS"), AH = QStringLiteral("AH"),
                  SS = QStringLiteral("SS"), SH = QStringLiteral("SH"), D = QStringLiteral("D"), B = QStringLiteral("B"),
                  T = QStringLiteral("T"), BEL = QStringLiteral("BEL"), X = QStringLiteral("X"), Y = QStringLiteral("Y");
    // rent debit: an open item on the tenant's account
    Query soll{db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, "
                                  "KSTRHABEN, DATUM, WDATUM, BETRAG, TEXT, BELEGNR, OPNR, OPBETRAG, ARTOP, GN) values (:BNR, :OS, "
                                  ":OH, :KS, :KH, :AS, :AH, :SS, :SH, :D, :D, :B, :T, :BEL, :BNR, :B, 10, 0)")};
    // bank receipt or payment: one bank side (X: bank number of the debit side, Y: of the credit side)
    Query bankSoll{db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, "
                                      "KSTRHABEN, BSTRSOLL, DATUM, WDATUM, BETRAG, TEXT, BELEGNR, BANKNRSOLL, LBNR, GN) values "
                                      "(:BNR, :OS, :OH, :KS, :KH, :AS, :AH, :SS, :SH, :X, :D, :D, :B, :T, :BEL, :OS, :Y, 0)")};
    Query bankHaben{db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, "
                                       "KSTRHABEN, BSTRHABEN, DATUM, WDATUM, BETRAG, MWST, TEXT, BELEGNR, BANKNRHABEN, GN) values "
                                       "(:BNR, :OS, :OH, :KS, :KH, :AS, :AH, :SS, :SH, :X, :D, :D, :B, 19, :T, :BEL, :OH, 0)")};
    // transfer between the banks of two houses
    Query transfer{db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, "
                                      "KSTRHABEN, BSTRSOLL, BSTRHABEN, DATUM, WDATUM, BETRAG, TEXT, BELEGNR, BANKNRSOLL, "
                                      "BANKNRHABEN, GN) values (:BNR, :OS, :OH, 1000, 1000, 20, 20, '01000', '01000', :X, :Y, :D, "
                                      ":D, :B, :T, :BEL, :OS, :OH, 0)")};
    // a part of a split booking (X: the first part's number, which keys the SPLITBUCH row)
    Query split{db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, "
                                   "KSTRHABEN, DATUM, WDATUM, BETRAG, TEXT, BELEGNR, SPLITNR, OPBETRAG, GN) values (:BNR, :OS, "
                                   ":OH, :KS, :KH, :AS, :AH, :SS, :SH, :D, :D, :B, :T, :BEL, :X, :Y, 0)")};
    Query splitHead{db, QStringLiteral("insert into SPLITBUCH (BNR, BETRAG, OPBETRAG) values (:BNR, :B, :Y)")};
    Query collective{db, QStringLiteral("insert into SLEVBUCH (LBNR, DATUM, TEXT, BELEGNR, BANKNR, BETRAG, ONR) values "
                                        "(:BNR, :D, 'Sammellastschrift', :BEL, :OS, :B, :OS)")};

    void common(Query& q, int bnr, int os, int oh, const QDate& d, double betrag, const QString& text, int beleg)
    {
        q.bind(BNR, bnr);
        q.bind(OS, os);
        q.bind(OH, oh);
        q.bind(D, d);
        q.bind(B, betrag);
        q.bind(T, text);
        q.bind(BEL, beleg);
    }
    void accounts(Query& q, int ks, int kh, int as, int ah, const QString& ss, const QString& sh)
    {
        q.bind(KS, ks);
        q.bind(KH, kh);
        q.bind(AS, as);
        q.bind(AH, ah);
        q.bind(SS, ss);
        q.bind(SH, sh);
    }
};

// A file built for measuring need not survive a power cut: writes are left to the
// operating system's cache, which makes the build several times faster.
void asynchronousWrites(const QString& path)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    try {
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertInt(&st, isc_dpb_force_write, 0);
        IAttachment* att = prov->attachDatabase(&st, path.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        att->detach(&st);
    } catch (const FbException&) {
        // only slower without it
    }
    dpb->dispose();
    prov->release();
    st.dispose();
}

}

void prepareBenchEnvironment()
{
    static QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("DOMVIRA_HOME"))
        qputenv("DOMVIRA_HOME", (home.path() + QStringLiteral("/program")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DOMVIRA_USERDATA"))
        qputenv("DOMVIRA_USERDATA", (home.path() + QStringLiteral("/user")).toLocal8Bit());
    AppPaths::prepareFirebirdEnvironment();
}

FirmFacts buildFirmDatabase(const QString& path, const FirmSize& size)
{
    Database::create(path);
    asynchronousWrites(path);
    Database db;
    db.open(path);
    schema::createBaseline(db);
    {
        schema::Catalogue catalogue(db);
        schema::installMissingObjects(db, catalogue);
    }
    db.commitRetaining();
    insertMasterData(db, size);

    FirmFacts facts;
    facts.houses = size.houses;
    facts.lastDay = size.lastDay;
    facts.firstDay = size.lastDay.addYears(-size.years).addDays(1);
    const qint64 days = facts.firstDay.daysTo(size.lastDay) + 1;
    BookingWriter w{db};
    Random rnd(std::uint64_t(size.houses) * 7919 + std::uint64_t(size.bookings));
    const int units = std::max(1, size.unitsPerHouse);
    int bnr = 0, splitNr = 0, lbnr = 0, beleg = 0;
    QDate lastCollectiveDay;
    while (bnr < size.bookings) {
        // Booked in the order of their dates, as a firm enters them.
        const QDate d = facts.firstDay.addDays(qint64(bnr) * days / std::max(1, size.bookings));
        const int onr = 1 + rnd.below(size.houses);
        const int enr = 1 + rnd.below(units);
        const int kind = rnd.below(100);
        const double betrag = kind >= 95 && kind < 97 ? 0.0 : (1 + rnd.below(250000)) / 100.0;
        const int tenant = 100000 + enr * 100, owner = 200000 + enr * 100;
        ++beleg;
        ++bnr;
        if (kind < 38) {
            w.common(w.soll, bnr, onr, onr, d, betrag, QStringLiteral("Miete %1").arg(d.toString(QStringLiteral("MM/yyyy"))), beleg);
            w.accounts(w.soll, tenant, 60000, 60, 10, tenantText(enr), QStringLiteral("60000"));
            w.soll.exec();
        } else if (kind < 72 || (kind >= 95 && kind < 97) || kind == 99) {
            // a receipt on the house's bank; some belong to a collective debit of the day
            QVariant lb;
            if (kind == 99) {
                if (lastCollectiveDay != d) {
                    ++lbnr;
                    lastCollectiveDay = d;
                    w.collective.bind(w.BNR, lbnr);
                    w.collective.bind(w.D, d);
                    w.collective.bind(w.BEL, beleg);
                    w.collective.bind(w.OS, onr);
                    w.collective.bind(w.B, betrag * 10);
                    w.collective.exec();
                    ++facts.collectives;
                }
                lb = lbnr;
            }
            w.common(w.bankSoll, bnr, onr, onr, d, betrag, QStringLiteral("Zahlung Mieter %1").arg(enr), beleg);
            w.accounts(w.bankSoll, 1000, tenant, 20, 60, QStringLiteral("01000"), tenantText(enr));
            w.bankSoll.bind(w.X, bankText(onr));
            w.bankSoll.bind(w.Y, lb);
            w.bankSoll.exec();
        } else if (kind < 88) {
            const int cost = 4000 + 10 * rnd.below(5);
            w.common(w.bankHaben, bnr, onr, onr, d, betrag, QStringLiteral("Rechnung %1").arg(beleg), beleg);
            w.accounts(w.bankHaben, cost, 1000, 40, 20, QStringLiteral("0%1").arg(cost), QStringLiteral("01000"));
            w.bankHaben.bind(w.X, bankText(onr));
            w.bankHaben.exec();
        } else if (kind < 93 && bnr < size.bookings) {
            // a split receipt in two parts; the first carries the total
            splitNr = bnr; // the parts point at the split row, which has the first part's number
            const double part2 = std::max(0.01, betrag / 3);
            w.splitHead.bind(w.BNR, bnr);
            w.splitHead.bind(w.B, betrag + part2);
            w.splitHead.bind(w.Y, kind < 90 ? QVariant(part2) : QVariant(0.0));
            w.splitHead.exec();
            for (int part = 0; part < 2; ++part) {
                if (part == 1) {
                    ++bnr;
                }
                w.common(w.split, bnr, onr, onr, d, part == 0 ? betrag : part2, QStringLiteral("Splittbuchung %1").arg(beleg),
                         beleg);
                w.accounts(w.split, 1000, part == 0 ? tenant : owner, 20, part == 0 ? 60 : 65, QStringLiteral("01000"),
                           part == 0 ? tenantText(enr) : ownerText(enr));
                w.split.bind(w.X, splitNr);
                w.split.bind(w.Y, part == 0 ? QVariant(betrag) : QVariant(part2));
                w.split.exec();
            }
        } else if (kind < 95 || kind == 97) {
            w.common(w.soll, bnr, onr, onr, d, betrag, QStringLiteral("Hausgeld %1").arg(d.toString(QStringLiteral("MM/yyyy"))),
                     beleg);
            w.accounts(w.soll, owner, 60100, 65, 15, ownerText(enr), QStringLiteral("60100"));
            w.soll.exec();
        } else {
            const int other = 1 + (onr % size.houses);
            w.common(w.transfer, bnr, onr, other, d, betrag, QStringLiteral("Umbuchung"), beleg);
            w.transfer.bind(w.X, bankText(onr));
            w.transfer.bind(w.Y, bankText(other));
            w.transfer.exec();
        }
    }
    db.execute(QStringLiteral("alter sequence BUCHUNG_BNR_GEN restart with %1").arg(bnr));
    facts.bookings = bnr;
    db.commit();
    db.close();
    return facts;
}

FirmSize wholeDatabaseRunSize()
{
    FirmSize s;
    s.houses = 500;
    s.unitsPerHouse = 20;
    s.bookings = 1000000;
    return s;
}

QString benchCacheFolder()
{
    QString dir = QString::fromUtf8(DOMV_BENCH_CACHE_DIR);
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/domvira-bench-cache");
    QDir().mkpath(dir);
    return dir;
}

QString firmDatabase(const FirmSize& size, FirmFacts* facts)
{
    const QString stem = QStringLiteral("firm-h%1-u%2-b%3-y%4").arg(size.houses).arg(size.unitsPerHouse).arg(size.bookings).arg(size.years);
    const QString name = stem + QStringLiteral("-%1-%2.fdb").arg(size.lastDay.toString(QStringLiteral("yyyyMMdd")), schemaHash());
    const QString folder = benchCacheFolder();
    const QString path = folder + u'/' + name;
    FirmFacts f;
    if (!QFileInfo::exists(path)) {
        for (const QString& old : QDir(folder).entryList({stem + QStringLiteral("-*.fdb")}, QDir::Files))
            QFile::remove(folder + u'/' + old);
        // Built under a temporary name: an interrupted build leaves no file that looks complete.
        const QString building = path + QStringLiteral(".building");
        QFile::remove(building);
        f = buildFirmDatabase(building, size);
        if (!QFile::rename(building, path))
            throw DbError(QStringLiteral("%1 kann nicht angelegt werden.").arg(path));
    } else {
        Database db;
        db.open(path);
        f.houses = db.scalar(QStringLiteral("select count(*) from OBJEKTE")).toInt();
        f.bookings = db.scalar(QStringLiteral("select count(*) from BUCHUNG")).toInt();
        f.collectives = db.scalar(QStringLiteral("select count(*) from SLEVBUCH")).toInt();
        f.lastDay = size.lastDay;
        f.firstDay = size.lastDay.addYears(-size.years).addDays(1);
        db.close();
    }
    if (facts)
        *facts = f;
    return path;
}

}
