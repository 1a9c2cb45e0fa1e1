#include "crm/ui/TFrameTermine.h"

#include "core/TVars.h"
#include "crm/CrmVars.h"
#include "crm/TerminAnsichtDaten.h"
#include "crm/ui/DatumsNavigator.h"
#include "crm/ui/TFrameScheduler.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "crm/ui/TerminPlaner.h"

#include <QLocale>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

const char* const kSeiten[] = {"Tagesansicht", "Wochenansicht", "Monatsansicht", "Jahresansicht", "Planungsansicht"};
const char* const kBlattNamen[] = {"cxTabSheetTagesansicht", "cxTabSheetWochenansicht", "cxTabSheetMonatsansicht",
                                    "cxTabSheetJahresansicht", "cxTabSheetPlanungsansicht"};

}

TFrameTermine::TFrameTermine(Database& db, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_datum(QDate::currentDate())
{
    setObjectName(QStringLiteral("TFrameTermine"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControlTermineTWM"));
    for (int i = 0; i < 5; ++i) {
        auto* blatt = new QWidget(m_seiten);
        blatt->setObjectName(QString::fromLatin1(kBlattNamen[i]));
        auto* bl = new QVBoxLayout(blatt);
        bl->setContentsMargins(0, 0, 0, 0);
        m_seiten->addTab(blatt, QString::fromUtf8(kSeiten[i]));
    }
    layout->addWidget(m_seiten, 1);
    kalenderLeisteErzeugen();
    m_liste = new QTreeWidget(this);
    m_liste->setObjectName(QStringLiteral("TermineListe"));
    m_liste->setHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Beginn"), QStringLiteral("Ende"),
                              QStringLiteral("Betreff"), QStringLiteral("Ort"), QStringLiteral("Anzeigen als")});
    m_liste->hide();
    CreateSchedulerFrame();
    connect(m_seiten, &QTabWidget::currentChanged, this, [this] { seitenWechsel(); });
    m_bereit = true;
}

void TFrameTermine::CreateSchedulerFrame()
{
    m_scheduler = new TFrameScheduler(m_db, m_seiten->widget(0));
    m_seiten->widget(0)->layout()->addWidget(m_scheduler);
    m_scheduler->listenBereit = [this] { return listenBereit(); };
    m_scheduler->navigator()->setAuswahl(m_datum, m_datum);
    connect(m_scheduler->navigator(), &DatumsNavigator::auswahlGeaendert, this, [this] { navigatorGewaehlt(); });
    connect(m_scheduler->planer(), &TerminPlaner::terminDoppelklick, this, &TFrameTermine::terminDoppelklick);
    connect(m_scheduler->planer(), &TerminPlaner::neuerTermin, this, &TFrameTermine::neuerTermin);
    // The calendar's double clicks open the appointment editor; its Delete key,
    // drags and the month's day numbers go to the page's routines.
    connect(this, &TFrameTermine::terminDoppelklick, this, [this](int nr, const QDateTime& vorkommen) { TerminBearbeiten(nr, vorkommen); });
    connect(this, &TFrameTermine::neuerTermin, this, [this](const QDateTime& beginn) { NeuerTerminAb(beginn); });
    TerminPlaner* planer = m_scheduler->planer();
    connect(planer, &TerminPlaner::terminLoeschen, this, &TFrameTermine::TerminLoeschen);
    connect(planer, &TerminPlaner::terminVerschoben, this, &TFrameTermine::TerminVerschieben);
    connect(planer, &TerminPlaner::tagGewaehlt, this, &TFrameTermine::tagZeigen);
}

void TFrameTermine::tagZeigen(const QDate& tag)
{
    // The switch itself would show today.
    m_bereit = false;
    setSeite(TerminKalenderRegeln::Tag);
    m_bereit = true;
    zeigeDatum(tag);
}

bool TFrameTermine::listenBereit() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* crm = qobject_cast<TcrmFormMain*>(o))
            return crm->ListenBereit;
    return true;
}

int TFrameTermine::seite() const
{
    return m_seiten->currentIndex();
}

void TFrameTermine::setSeite(int s)
{
    m_seiten->setCurrentIndex(s);
}

void TFrameTermine::zeigeDatum(const QDate& datum)
{
    m_datum = datum;
    RefreshTermine();
}

void TFrameTermine::seitenWechsel()
{
    // The one calendar frame moves onto the sheet shown; the sheets hold nothing else.
    QWidget* blatt = m_seiten->currentWidget();
    if (m_scheduler->parentWidget() != blatt) {
        m_scheduler->setParent(blatt);
        blatt->layout()->addWidget(m_scheduler);
        m_scheduler->show();
    }
    // While the CRM window rebuilds its lists the switch only moves the frame.
    if (!m_bereit || !listenBereit())
        return;
    m_bereit = false;
    if (seite() == TerminKalenderRegeln::Tag)
        m_datum = QDate::currentDate();
    m_bereit = true;
    RefreshTermine();
}

void TFrameTermine::navigatorGewaehlt()
{
    if (!m_bereit || !listenBereit())
        return;
    const QList<QDate> tage = m_scheduler->navigator()->auswahl();
    if (tage.isEmpty())
        return;
    // On the planning sheet the chosen day only moves the planning; the sheet stays.
    const int neu = seite() == TerminKalenderRegeln::Planung ? -1 : TerminKalenderRegeln::navigatorSeite(seite(), int(tage.size()));
    m_datum = tage.first();
    m_bereit = false;
    if (neu >= 0 && neu != seite())
        setSeite(neu);
    m_bereit = true;
    RefreshTermine();
}

void TFrameTermine::RefreshTermine()
{
    const auto s = TerminKalenderRegeln::Seite(seite());
    TerminKalenderRegeln::zeitraum(s, m_datum, m_von, m_bis);
    const QList<TerminVorkommen> termine = TerminAnsichtDaten::laden(m_db, m_von, m_bis);
    TerminPlaner* planer = m_scheduler->planer();
    QList<int> ids;
    QStringList namen;
    const CrmVars& v = crmVars();
    for (int i = 0; i < v.MitarbeiterIDs.size() && i < v.MitarbeiterNamen.size(); ++i) {
        ids << v.MitarbeiterIDs[i].toInt();
        namen << v.MitarbeiterNamen[i];
    }
    planer->setMitarbeiter(ids, namen);
    planer->setAnsicht(s);
    planer->setTermine(m_von, m_bis, m_datum, termine);

    // The navigator marks the shown days (the year sheet only its date).
    DatumsNavigator* nav = m_scheduler->navigator();
    if (s == TerminKalenderRegeln::Jahr)
        nav->setAuswahl(m_datum, m_datum);
    else
        nav->setAuswahl(m_von, m_bis);
    if (m_datum < nav->ersterMonat() || m_datum >= nav->ersterMonat().addMonths(2))
        nav->setErsterMonat(m_datum);

    listeFuellen();
    if (!m_scheduler->seitenliste().IBQuerySchedulerListe.isOpen())
        m_scheduler->RefreshListe(Vars ? Vars->AktMitarbeiterID : v.AktMitarbeiterID);
}

void TFrameTermine::listeFuellen()
{
    const QLocale de;
    m_liste->clear();
    for (const TerminVorkommen& t : m_scheduler->planer()->termine()) {
        auto* item = new QTreeWidgetItem(m_liste);
        item->setText(0, de.toString(t.beginn, QStringLiteral("ddd dd.MM.yyyy")));
        item->setText(1, t.beginn.toString(QStringLiteral("hh:mm")));
        item->setText(2, t.ende.date() == t.beginn.date() ? t.ende.toString(QStringLiteral("hh:mm"))
                                                          : t.ende.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        item->setText(3, t.betreff);
        item->setText(4, t.ort);
        item->setText(5, TerminAnsichtDaten::anzeigenAlsText(t.anzeigenAls));
    }
}

}
