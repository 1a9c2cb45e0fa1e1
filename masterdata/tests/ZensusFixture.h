/*
 * Writes test rows straight into the tables with SQL, so a census test can build just the houses,
 * accounts and keys it needs. The insert helpers funnel their values through p(), which turns
 * short literal lists into named parameters. Accounts are tied together only by the numbers passed
 * in: the bknr and eknr given to einheit() have to be reused in mieter(), eigentuemer(), anteil()
 * and personen(). datei() covers the other end and reads back what an export wrote to the user
 * folder.
 */
#pragma once
#include "masterdata/tests/HausFixture.h"

namespace domv::test {

// Houses with units, tenants, owners, share rows, keys and person counts for the census files.
class ZensusBasis : public HausBasis {
protected:
    SqlParams p(std::initializer_list<std::pair<const char*, QVariant>> werte)
    {
        SqlParams out;
        for (const auto& [k, v] : werte)
            out.insert(QString::fromLatin1(k), v);
        return out;
    }
    void exec(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> werte)
    {
        db().execute(sql, p(werte));
    }
    // A unit with its tenant account bknr and owner account eknr.
    void einheit(int onr, int enr, int bknr, int eknr, const QString& ebez = QStringLiteral("Whg"))
    {
        exec(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, BKNR, EKNR) values (:O, :E, :B, :BK, :EK)"),
             {{"O", onr}, {"E", enr}, {"B", ebez}, {"BK", bknr}, {"EK", eknr}});
    }
    // An existing row for the account is overwritten, including BMWSTAUSW and BEWSTATUS, which
    // fall back to the defaults when they are not passed.
    void mieter(int onr, int knr, const QString& vname, const QString& name, const QString& mwst = QStringLiteral("N"), int status = 0)
    {
        exec(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, BVNAME, BNAME, BMWSTAUSW, BEWSTATUS) values (:O, :K, :V, :N, :M, :S) "
                            "matching (ONR, KNR)"),
             {{"O", onr}, {"K", knr}, {"V", vname}, {"N", name}, {"M", mwst}, {"S", status}});
    }
    void eigentuemer(int onr, int knr, int eignr, const QString& nutzer = QStringLiteral("N"), const QVariant& eignr2 = {},
                     const QString& mwst = QStringLiteral("N"))
    {
        exec(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR, EIGNR2, EIGENNUTZER, EMWSTAUSW) values (:O, :K, :E, :E2, :N, :M) "
                            "matching (ONR, KNR)"),
             {{"O", onr}, {"K", knr}, {"E", eignr}, {"E2", eignr2}, {"N", nutzer}, {"M", mwst}});
    }
    void person(int eignr, const QString& vname, const QString& name, const QString& plzOrt = QStringLiteral("10115 Berlin"),
                const QString& str = QStringLiteral("Allee 3"))
    {
        exec(QStringLiteral("insert into EIGADR (EIGNR, EVNAME, ENAME, EPLZORT, ESTR) values (:E, :V, :N, :P, :S)"),
             {{"E", eignr}, {"V", vname}, {"N", name}, {"P", plzOrt}, {"S", str}});
    }
    void anteil(int onr, int knr, int s, double wert)
    {
        // Makes sure the row exists without touching its share columns, so repeated calls add up:
        // S1 = 40.25 followed by S7 = 11.5 for account 2001 leaves both in one row.
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR) values (:O, :K) matching (ONR, KNR)"), p({{"O", onr}, {"K", knr}}));
        // A column name cannot be a bound parameter, so the number is put into the SQL text; s has
        // to be an existing S column.
        db().execute(QStringLiteral("update ANTEILE set S%1 = :W where ONR=:O and KNR=:K").arg(s), p({{"W", wert}, {"O", onr}, {"K", knr}}));
    }
    // A key of the tenant (BUSCHLU) or owner (EUSCHLU) side; art 1 area, 2 occupants.
    void schluessel(bool eigentuemerSeite, int onr, int nr, int art, const QString& bez, const QString& einheit)
    {
        // One counter serves both key tables and keeps running across the tests of a process, so
        // LFDNR does not repeat but must not be expected to have a certain value.
        static int lfd = 1;
        exec(QStringLiteral("insert into %1 (LFDNR, NR, ONR, BEZ, EINHEIT, ART) values (:L, :N, :O, :B, :E, :A)")
                 .arg(eigentuemerSeite ? QStringLiteral("EUSCHLU") : QStringLiteral("BUSCHLU")),
             {{"L", lfd++}, {"N", nr}, {"O", onr}, {"B", bez}, {"E", einheit}, {"A", art}});
    }
    // A plain insert: an account can get several counts per table ptnr, told apart by their start
    // date ab.
    void personen(int onr, int knr, int ptnr, double anz, const QDate& ab)
    {
        static int lfd = 1;
        exec(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, PTNR, ANZ, AB) values (:L, :O, :K, :P, :A, :AB)"),
             {{"L", lfd++}, {"O", onr}, {"K", knr}, {"P", ptnr}, {"A", anz}, {"AB", ab}});
    }
    QByteArray datei(const QString& name) const
    {
        QFile f(userDir.path() + u'/' + name);
        // A file that cannot be opened gives the same empty result as an empty file; the content
        // checks in the tests then fail.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}
