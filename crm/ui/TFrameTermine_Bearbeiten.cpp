#include "crm/ui/TFrameTermine.h"
#include "crm/ui/TcrmMyEditTerminForm.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "crm/CrmVars.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/TerminSpeicher.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TFrameScheduler.h"
#include "crm/ui/TerminPlaner.h"
#include "crm/ui/TerminSerienWahl.h"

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

namespace {

// What an action on an appointment works on.
enum class Ziel { Einzeln, Vorkommen, Serie };

// A single appointment is worked on as it is; an occurrence of a series (a
// series libical reads, with the occurrence's start) asks whether it or its
// series. Empty when the appointment is gone (after the message) or the question
// was cancelled; betreff gets its subject.
std::optional<Ziel> zielFragen(int nr, const QDateTime& vorkommen, TerminSerienWahl::Art art, QWidget* parent, QString& betreff)
{
    if (!crm_DM)
        return std::nullopt;
    const std::optional<TerminEreignis> e = TerminSpeicher(*crm_DM).laden(nr);
    if (!e) {
        MsgDlg(Tcrm_DM::kMsgGeloescht, MsgKind::Information);
        return std::nullopt;
    }
    betreff = e->wert(QStringLiteral("BETREFF")).toString().trimmed();
    if (betreff.isEmpty())
        betreff = QStringLiteral("Unbenannter Termin");
    if (!vorkommen.isValid() || !TerminKalenderRegeln::istSerie(e->wert(QStringLiteral("RECURRENCEINFO")).toString()))
        return Ziel::Einzeln;
    switch (TerminSerienWahl::fragen(art, betreff, parent)) {
    case TerminSerienWahl::Vorkommen:
        return Ziel::Vorkommen;
    case TerminSerienWahl::Serie:
        return Ziel::Serie;
    default:
        return std::nullopt;
    }
}

}

bool TFrameTermine::TerminBearbeiten(int nr, const QDateTime& vorkommen)
{
    QString betreff;
    const std::optional<Ziel> ziel = zielFragen(nr, vorkommen, TerminSerienWahl::Oeffnen, this, betreff);
    if (!ziel)
        return false;
    const bool geaendert = *ziel == Ziel::Vorkommen ? TcrmMyEditTerminForm::VorkommenBearbeiten(nr, vorkommen, this)
                                                    : TcrmMyEditTerminForm::EditTermin(nr, this);
    if (geaendert)
        RefreshTermine();
    return geaendert;
}

bool TFrameTermine::TerminLoeschen(int nr, const QDateTime& vorkommen)
{
    QString betreff;
    const std::optional<Ziel> ziel = zielFragen(nr, vorkommen, TerminSerienWahl::Loeschen, this, betreff);
    if (!ziel)
        return false;
    if (*ziel == Ziel::Einzeln &&
        MsgDlg(TerminKalenderRegeln::LoeschFrage(betreff), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return false;
    try {
        TerminSpeicher speicher(*crm_DM);
        if (*ziel == Ziel::Vorkommen)
            speicher.vorkommenLoeschen(nr, vorkommen);
        else
            speicher.loeschen(nr);
    } catch (const DbError& err) {
        MsgDlg(err.message(), MsgKind::Error);
        return false;
    }
    RefreshTermine();
    return true;
}

int TFrameTermine::TerminVerschieben(int nr, const QDateTime& vorkommen, const QDateTime& beginn, const QDateTime& ende)
{
    if (!crm_DM)
        return -1;
    TerminSpeicher speicher(*crm_DM);
    int neu = -1;
    try {
        neu = speicher.verschieben(nr, vorkommen, beginn, ende, Vars ? Vars->AktMitarbeiterID : crmVars().AktMitarbeiterID);
    } catch (const DbError& err) {
        MsgDlg(err.message(), MsgKind::Error);
        RefreshTermine();
        return -1;
    }
    if (neu < 0)
        MsgDlg(Tcrm_DM::kMsgGeloescht, MsgKind::Information);
    RefreshTermine();
    if (neu < 0)
        return -1;
    m_scheduler->planer()->waehlen(neu, beginn);
    // The move stands; a conflict is only said.
    if (!speicher.konflikte(neu).isEmpty())
        MsgDlg(TerminKalenderRegeln::kMsgKonflikt, MsgKind::Warning);
    return neu;
}

}
