// The appointments page's bottom bar: the staff member's calendar (CalDAV).
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "crm/CrmVars.h"
#include "crm/KalenderAbgleich.h"
#include "crm/KalenderKonto.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TFrameTermine.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace domv {

namespace {

const QString kMsgKeinKalender = QStringLiteral(
    "Für Sie ist noch kein Kalender eingerichtet. Bitte in den CRM-Einstellungen unter \"Kalender und Adressbuch\" die "
    "Adresse des Kalenders, den Benutzernamen und das Kennwort eintragen.");

struct Lauf {
    bool& laeuft;
    explicit Lauf(bool& l)
        : laeuft(l)
    {
        laeuft = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Lauf()
    {
        QApplication::restoreOverrideCursor();
        laeuft = false;
    }
};

// The window stays usable meanwhile, without taking input for the page.
void zwischendurch()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The work on the staff member's calendar, the window usable meanwhile; false
// when a run is on or no calendar is set up (which is said). fehler: the
// calendar's or the database's reason when the work failed.
bool mitKalender(bool& laeuft, const std::function<void(KalenderAbgleich&)>& arbeit, QString& fehler)
{
    if (laeuft || !crm_DM || !Vars)
        return false;
    const KalenderKonto konto = KalenderKonto::laden(IniFile(TVars::DomvIniFileName()), Vars->AktMitarbeiterID);
    if (konto.kalender.trimmed().isEmpty()) {
        MsgDlg(kMsgKeinKalender, MsgKind::Information);
        return false;
    }
    Lauf lauf(laeuft);
    try {
        DavKlient kalender(QUrl(konto.kalender.trimmed()), konto.benutzer, konto.kennwort());
        KalenderAbgleich abgleich(*crm_DM, kalender);
        arbeit(abgleich);
    } catch (const DavFehler& e) {
        fehler = e.text();
    } catch (const DbError& e) {
        fehler = e.message();
    }
    return true;
}

}

void TFrameTermine::kalenderLeisteErzeugen()
{
    auto* leiste = new QHBoxLayout;
    auto* knopf = new QToolButton(this);
    knopf->setObjectName(QStringLiteral("dxBarButtonOutlookSync"));
    knopf->setText(QStringLiteral("Kalender-Synchronisation"));
    knopf->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(knopf);
    menu->setObjectName(QStringLiteral("dxBarPopupMenuOutlook"));
    menu->addSection(QStringLiteral("Termine"));
    const auto eintrag = [this, menu](const char* name, const char* text, auto fn) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, fn);
    };
    eintrag("dxBarButton3", "Alle Termine synchronizieren", [this] { OutlookSynchronisieren(KalenderAbgleich::Beide); });
    menu->addSeparator();
    eintrag("dxBarButton1", "Domvira Termine in den Kalender", [this] { OutlookSynchronisieren(KalenderAbgleich::NachKalender); });
    eintrag("dxBarButton2", "Termine aus dem Kalender nach Domvira", [this] { OutlookSynchronisieren(KalenderAbgleich::AusKalender); });
    menu->addSection(QStringLiteral("Aufgaben"));
    eintrag("dxBarButtonAufgabenSync", "Unerledigte Aufgaben (eigene)  in den Kalender als Aufgaben exportieren",
            [this] { dxBarButtonAufgabenSyncClick(); });
    knopf->setMenu(menu);
    leiste->addWidget(knopf);
    leiste->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(leiste);
}

void TFrameTermine::OutlookSynchronisieren(int richtung)
{
    QString fehler;
    if (!mitKalender(m_abgleichLaeuft, [richtung](KalenderAbgleich& a) { a.synchronisieren(richtung, zwischendurch); }, fehler))
        return;
    RefreshTermine();
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
    if (fehler.isEmpty())
        MsgDlg(KalenderAbgleich::kMsgFertig, MsgKind::Information);
    else
        MsgDlg(KalenderAbgleich::kMsgFehler + fehler, MsgKind::Error);
}

void TFrameTermine::dxBarButtonAufgabenSyncClick()
{
    int anzahl = -1;
    QString fehler;
    if (!mitKalender(m_abgleichLaeuft,
                     [&anzahl](KalenderAbgleich& a) { anzahl = a.aufgabenExportieren(Vars->AktMitarbeiterID, QDate::currentDate()); },
                     fehler))
        return;
    if (anzahl < 0)
        MsgDlg(QStringLiteral("Fehler: Kein Zugriff auf die Aufgaben im Kalender möglich.\n\n") + fehler, MsgKind::Information);
    else
        MsgDlg(QStringLiteral("Es wurden %1 Aufgaben in den Kalender exportiert.").arg(anzahl), MsgKind::Information);
}

}
