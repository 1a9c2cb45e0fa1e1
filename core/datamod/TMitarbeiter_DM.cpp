#include "core/datamod/TMitarbeiter_DM.h"
#include "core/TVars.h"

namespace domv {

TMitarbeiter_DM* Mitarbeiter_DM = nullptr;

const QString TMitarbeiter_DM::kMitarbeiterSelect = QStringLiteral("select * from mitarbeiter order by name");

TMitarbeiter_DM::TMitarbeiter_DM(Database& db)
    : MitarbeiterIBDataSet(db, QStringLiteral("MitarbeiterIBDataSet"), kMitarbeiterSelect, QStringLiteral("MITARBEITER"),
                           {QStringLiteral("ID")})
    , EMailKontenIBDataSet(db, QStringLiteral("EMailKontenIBDataSet"),
                           QStringLiteral("select * from email_konten where mitarbeiter_id=:ID"), QStringLiteral("EMAIL_KONTEN"),
                           {QStringLiteral("ID")})
    , dxMemDataEmailKonten(db, QStringLiteral("dxMemDataEmailKonten"))
    , VerwMitarbeiterIBQuery(db, QStringLiteral("VerwMitarbeiterIBQuery"),
                             QStringLiteral("select * from mitarbeiter where ID in (select mitarbeiter_id from "
                                            "verw_mitarbeiter where verw_id=:verw_id) order by name"))
    , TempIBQuery(db, QStringLiteral("TempIBQuery"))
    , MitarbeiterDataSource(MitarbeiterIBDataSet)
    , EMailKontenDataSource(EMailKontenIBDataSet)
    , VerwMitarbeiterDataSource(VerwMitarbeiterIBQuery)
    , m_db(db)
{
    const auto zugriff = [](Dataset&, int, const QVariant& v) { return ZugriffText(v); };
    MitarbeiterIBDataSet.setTextHandler(QStringLiteral("ZUGRIFF"), zugriff);
    VerwMitarbeiterIBQuery.setTextHandler(QStringLiteral("ZUGRIFF"), zugriff);
    TVars::setMailKontenTabelle(&dxMemDataEmailKonten);
}

TMitarbeiter_DM::~TMitarbeiter_DM()
{
    if (TVars::mailKontenTabelle() == &dxMemDataEmailKonten)
        TVars::setMailKontenTabelle(nullptr);
}

QList<Dataset*> TMitarbeiter_DM::Datasets()
{
    return {&MitarbeiterIBDataSet, &EMailKontenIBDataSet, &VerwMitarbeiterIBQuery, &TempIBQuery};
}

QString TMitarbeiter_DM::ZugriffText(const QVariant& zugriff)
{
    if (zugriff.isNull())
        return {};
    switch (zugriff.toInt()) {
    case 0:
        return QStringLiteral("Nur Domvira (Hausverwaltung)");
    case 1:
        return QStringLiteral("Nur CRM-Modul (Objektmanagement)");
    case 2:
        return QStringLiteral("Domvira und CRM-Modul");
    }
    return {};
}

}
