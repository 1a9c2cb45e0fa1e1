#include "crm/ui/TFrameTermine.h"
#include "crm/ui/TcrmMyEditTerminForm.h"

#include "core/TVars.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"

namespace domv {

bool TFrameTermine::AddTermin(const QString& betreff, const QString& notiz, const QString& kontakt, int vorgangId, int onr,
                              int enr, int bknr, int eknr, int kknr, int* neueNr, QWidget* parent)
{
    const int nr = TcrmMyEditTerminForm::NeuerTermin(betreff, notiz, kontakt, vorgangId, onr, enr, bknr, eknr, kknr, parent);
    if (neueNr)
        *neueNr = nr;
    return true;
}

bool TFrameTermine::AusStammdaten(QVariantMap& f)
{
    if (!crm_DM)
        return false;
    auto zahl = [&f](const char* k) { return f.value(QString::fromLatin1(k), -1).toInt(); };
    // Opened before the CRM window: its lists (staff, categories) are loaded here.
    if (crmVars().MitarbeiterNamen.isEmpty())
        crmVars().LoadCRMListen(crm_DM->database(), Vars->AktMitarbeiterID);
    int neu = -1;
    AddTermin({}, {}, {}, -1, zahl("ONR"), zahl("ENR"), zahl("BKNR"), zahl("EKNR"), zahl("KontaktNr"), &neu);
    f.insert(QStringLiteral("NR"), neu);
    if (neu < 0)
        return false;
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
    return true;
}

bool TFrameTermine::NeuerTerminAb(const QDateTime& beginn)
{
    if (!crm_DM)
        return false;
    const int nr = TcrmMyEditTerminForm::NeuerTermin({}, {}, {}, -1, -1, -1, -1, -1, -1, this, beginn);
    if (nr >= 0)
        RefreshTermine();
    return nr >= 0;
}

bool TFrameTermine::TerminBearbeiten(int nr)
{
    const bool geaendert = TcrmMyEditTerminForm::EditTermin(nr, this);
    if (geaendert)
        RefreshTermine();
    return geaendert;
}

}
