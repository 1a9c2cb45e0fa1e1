// The question "Änderungen speichern?" when an editor closes with its record in edit.
#include "core/datamod/TMain_DM.h"
#include "core/db/DbError.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "masterdata/ui/AenderungenSpeichern.h"

#include <QDialog>
#include <QWidget>

namespace domv {
namespace {

class AenderungenSpeichernTest : public test::Stammdaten {
protected:
    Dataset& verwalter() { return Main_DM->VerwalterIBDataSet; }
    void SetUp() override
    {
        Stammdaten::SetUp();
        verwalter().close();
        verwalter().setSelectSql(QStringLiteral("select * from verwalter"));
        verwalter().open();
        ASSERT_TRUE(verwalter().locate(QStringLiteral("NR"), 1));
    }
};

TEST_F(AenderungenSpeichernTest, AsksOnlyForChangedInputAndStaysOpenWhenTheSaveFails)
{
    enum class Speichern { Gelingt, Misslingt, Wirft };
    struct Fall {
        const char* name;
        bool bearbeiten, geaendert;
        int antwort; // 0: no question expected
        Speichern speichern;
        bool schliesst, angenommen, nochInBearbeitung;
    };
    const Fall faelle[] = {
        {"not in edit", false, true, 0, Speichern::Gelingt, true, false, false},
        {"unchanged", true, false, 0, Speichern::Gelingt, true, false, false},
        {"changed, no", true, true, mrNo, Speichern::Gelingt, true, false, false},
        {"changed, yes, saved", true, true, mrYes, Speichern::Gelingt, true, true, false},
        {"changed, yes, refused", true, true, mrYes, Speichern::Misslingt, false, false, true},
        {"changed, yes, database error", true, true, mrYes, Speichern::Wirft, false, false, true},
    };
    QWidget fenster;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages->messages.clear();
        if (f.antwort)
            answer({f.antwort});
        if (f.bearbeiten)
            verwalter().edit();
        int gespeichert = 0;
        const auto speichern = [&] {
            ++gespeichert;
            if (f.speichern == Speichern::Wirft)
                throw DbError(QStringLiteral("lock conflict"));
            if (f.speichern == Speichern::Misslingt)
                return false;
            verwalter().post();
            return true;
        };
        int r = QDialog::Rejected;
        EXPECT_EQ(aenderungenSpeichern(&fenster, verwalter(), [&] { return f.geaendert; }, speichern, r), f.schliesst);
        EXPECT_EQ(r, f.angenommen ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(verwalter().isEditing(), f.nochInBearbeitung);
        EXPECT_EQ(said(QStringLiteral("Änderungen speichern?")), f.antwort != 0);
        EXPECT_EQ(gespeichert, f.antwort == mrYes ? 1 : 0);
        if (verwalter().isEditing())
            verwalter().cancel();
    }
}

}
}
