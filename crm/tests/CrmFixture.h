#pragma once
#include "core/TVars.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "masterdata/tests/AdressenFixture.h"

#include <QCoreApplication>
#include <QSize>
#include <QTemporaryDir>
#include <memory>

namespace domv::test {

// Houses, units, persons and staff with the CRM data module; the CRM lists are
// loaded for the logged-in staff member `ich` once `listen()` runs.
class CrmFixture : public Adressen {
protected:
    std::unique_ptr<Tcrm_DM> crm;
    int ich = 0;

    void SetUp() override
    {
        Adressen::SetUp();
        crmVars() = CrmVars();
        crm = std::make_unique<Tcrm_DM>(db(), Mitarbeiter_DM);
        crm_DM = crm.get();
        ich = staff(QStringLiteral("Ichmann"), {1});
        Vars->AktMitarbeiterID = ich;
    }
    void TearDown() override
    {
        crm_DM = nullptr;
        crm.reset();
        crmVars() = CrmVars();
        Adressen::TearDown();
    }
    void listen() { crmVars().LoadCRMListen(db(), ich, QDate(2026, 5, 10)); }

    // Lets the queued page builds and list loads run.
    static void abarbeiten()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The CRM window shown at a size, its first pages built.
    template <class Fenster>
    static void zeigen(Fenster& f, const QSize& groesse)
    {
        f.resize(groesse);
        f.show();
        abarbeiten();
    }

    // Unit enr of house onr with its tenant (BNAME) and, in an owners' house, its
    // owner person; the tenant account is 100000 + enr × 100.
    void einheit(int onr, int enr, const QString& ebez, const QString& mieter = {}, int eignr = 0)
    {
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (:O, :E, :B)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("E"), enr}, {QStringLiteral("B"), ebez}});
        if (!mieter.isEmpty())
            db().execute(QStringLiteral("update BEWOHNER set BNAME = :N, BVNAME = 'Eva', BTEL = '0711 1', BEMAIL = 'm@example.org' "
                                        "where ONR = :O and KNR = :K"),
                         {{QStringLiteral("N"), mieter}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), 100000 + enr * 100}});
        if (eignr)
            db().execute(QStringLiteral("update EIGENTUEMER set EIGNR = :N where ONR = :O and KNR = :K"),
                         {{QStringLiteral("N"), eignr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), 200000 + enr * 100}});
    }
    // Two cases (IDs 1 and 2) and a call (ID 1) of house 1 filed under the category.
    void kategorieVergeben(int kategorie)
    {
        for (int id : {1, 2})
            db().execute(QStringLiteral("insert into VORGANG (ID, ONR, STATUS, STARTDATUM, ENDDATUM, PRIORITAET, BETREFF, ISVORLAGE, KATEGORIE_ID) "
                                        "values (:ID, 1, 0, current_timestamp, current_timestamp, 0, 'Fall', 0, :K)"),
                         {{QStringLiteral("ID"), id}, {QStringLiteral("K"), kategorie}});
        db().execute(QStringLiteral("insert into ANRUF (ID, ONR, STATUS, PRIORITAET, BETREFF, DATUM, VORGANG_ID, ISVORLAGE, KATEGORIE_ID) "
                                    "values (1, 1, 0, 0, 'Ruf', current_timestamp, -1, 0, :K)"),
                     {{QStringLiteral("K"), kategorie}});
    }
    // A case of house onr; its ID.
    int vorgang(int onr, const QString& betreff = QStringLiteral("Fall"), const QVariant& start = QDateTime(QDate(2026, 5, 1), QTime(9, 0)))
    {
        const int id = int(db().genId(QStringLiteral("VORGANG_ID_GEN")));
        db().execute(QStringLiteral("insert into VORGANG (ID, ONR, STATUS, STARTDATUM, ENDDATUM, PRIORITAET, BETREFF, ISVORLAGE) "
                                    "values (:ID, :O, 0, :S, :S, 0, :B, 0)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("O"), onr}, {QStringLiteral("S"), start}, {QStringLiteral("B"), betreff}});
        return id;
    }
};

// With the default categories and a documents root (NachweisPfad) of the test's own,
// set back afterwards.
class CrmNachweisFixture : public CrmFixture {
protected:
    QTemporaryDir nachweis;
    QString gemerkterNachweisPfad;

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        gemerkterNachweisPfad = NachweisPfad;
        NachweisPfad = nachweis.path() + u'/';
    }
    void TearDown() override
    {
        NachweisPfad = gemerkterNachweisPfad;
        CrmFixture::TearDown();
    }
};

// The IDs of the rows a list query (its select and values) returns, in its order.
template <class Abfrage>
QList<int> abfrageIds(Database& db, const Abfrage& a)
{
    Query q(db, a.sql);
    for (auto it = a.params.begin(); it != a.params.end(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    QList<int> r;
    while (q.next())
        r << q.value(QStringLiteral("ID")).toInt();
    return r;
}

}
