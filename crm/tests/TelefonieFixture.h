#pragma once
#include "core/TVars.h"
#include "core/TelefonieHooks.h"
#include "core/Telephony.h"
#include "core/datamod/TU1_DM.h"
#include "core/testing/TestSupport.h"
#include "crm/TelefonieRegeln.h"
#include "crm/tests/CrmFixture.h"

#include <QFile>

#include <memory>

namespace domv::test {

// The telephony's windows as the program has them: the CRM, tenant "Müller,
// Hans" of house 1 reached at the number the suite gives, the missed calls of
// the run. The suite starts its line; telefonieBeenden() ends what the start
// set up, before the line goes.
class TelefonieFixture : public CrmFixture {
protected:
    explicit TelefonieFixture(const QString& muellersNummer)
        : m_muellersNummer(muellersNummer)
    {
    }

    std::unique_ptr<TU1_DM> u1;
    std::unique_ptr<MessageRecorder> meldungen;
    int muellerId = 0;

    void SetUp() override
    {
        CrmFixture::SetUp();
        crm->EnsureDefaults();
        meldungen = std::make_unique<MessageRecorder>();
        u1 = std::make_unique<TU1_DM>(db());
        U1_DM = u1.get();
        QFile::remove(TVars::DomvIniFileName());
        haus(1);
        einheit(1, 1, QStringLiteral("EG links"), QStringLiteral("Müller"));
        db().execute(QStringLiteral("update BEWOHNER set BVNAME = 'Hans', BTEL = :T where ONR = 1 and KNR = 100100"),
                     {{QStringLiteral("T"), m_muellersNummer}});
        muellerId = db().scalar(QStringLiteral("select ID from BEWOHNER where ONR = 1 and KNR = 100100")).toInt();
        TVars::SavePhoneNumbers(muellerId, QStringLiteral("BID"), m_muellersNummer, {}, {}, db());
    }
    void telefonieBeenden()
    {
        TelefonieHooks::telefonieBeenden()();
        setAnrufHook({});
        Vars->TapiRestart(true);
    }
    void TearDown() override
    {
        U1_DM = nullptr;
        u1.reset();
        meldungen.reset();
        CrmFixture::TearDown();
    }
    QList<TelefonieRegeln::VerpassterAnruf> verpasste() { return TelefonieRegeln::VerpassteImSpeicher(U1_DM->TAPILetzt20MemData); }

private:
    QString m_muellersNummer;
};

}
