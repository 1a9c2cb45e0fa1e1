#include "crm/tests/CrmFixture.h"
#include "crm/ui/MitarbeiterCheckliste.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <gtest/gtest.h>

namespace domv {
namespace {

using MitarbeiterChecklisteTest = test::CrmFixture;

TEST_F(MitarbeiterChecklisteTest, TicksAndStoresTheStaffOfAnItem)
{
    const int berger = staff(QStringLiteral("Berger"), {1});
    listen();
    haus(1);
    const int fall = vorgang(1);
    db().execute(QStringLiteral("update VORGANG set IDM1 = :B where ID = :I"), {{QStringLiteral("B"), berger}, {QStringLiteral("I"), fall}});
    Dataset& ds = crm->VorgangIBDataSet;
    ds.setSelectSql(QStringLiteral("select * from VORGANG where ID = :ID"));
    ds.setParam(QStringLiteral("ID"), fall);
    ds.open();

    QListWidget liste;
    liste.setObjectName(QStringLiteral("cxCheckListBoxMitarbeiter"));
    MitarbeiterCheckliste::fuellen(liste);
    ASSERT_EQ(liste.count(), crmVars().MitarbeiterNamen.size());
    EXPECT_EQ(liste.item(0)->text(), QStringLiteral("Ich"));
    MitarbeiterCheckliste::LoadMitarbeiterChecks(liste, ds);
    const int posBerger = int(crmVars().MitarbeiterIDs.indexOf(QString::number(berger)));
    for (int i = 0; i < liste.count(); ++i)
        EXPECT_EQ(liste.item(i)->checkState() == Qt::Checked, i == posBerger) << i;
    liste.resize(200, 120);
    liste.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(liste.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_mitarbeiter_checkliste.png"))));

    liste.item(0)->setCheckState(Qt::Checked);
    ds.edit();
    MitarbeiterCheckliste::StoreMitarbeiterChecks(liste, ds);
    ds.post();
    // list order: "Ich" first, then Berger
    EXPECT_EQ(ds.value(QStringLiteral("IDM1")).toInt(), ich);
    EXPECT_EQ(ds.value(QStringLiteral("IDM2")).toInt(), berger);
    EXPECT_TRUE(ds.isNull(QStringLiteral("IDM3")));
}

}
}
