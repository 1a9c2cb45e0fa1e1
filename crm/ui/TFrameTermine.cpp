#include "crm/ui/TFrameTermine.h"
#include "core/db/Database.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace domv {

namespace {

const char* const kSeiten[] = {"Tagesansicht", "Wochenansicht", "Monatsansicht", "Jahresansicht", "Planungsansicht"};
const char* const kAnzeigenAls[] = {"Frei", "Mit Vorbehalt", "Beschäftigt", "Abwesend"};

}

TFrameTermine::TFrameTermine(Database& db, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("TFrameTermine"));
    auto* layout = new QHBoxLayout(this);
    m_navigator = new QCalendarWidget(this);
    m_navigator->setObjectName(QStringLiteral("cxDateNavigator"));
    m_navigator->setLocale(QLocale(QLocale::German));
    m_navigator->setFirstDayOfWeek(Qt::Monday);
    m_navigator->setGridVisible(true);
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControlTermine"));
    for (const char* name : kSeiten)
        m_seiten->addTab(new QWidget(m_seiten), QString::fromUtf8(name));
    m_liste = new QTreeWidget(this);
    m_liste->setObjectName(QStringLiteral("cxScheduler1"));
    m_liste->setRootIsDecorated(false);
    m_liste->setHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Beginn"), QStringLiteral("Ende"),
                              QStringLiteral("Betreff"), QStringLiteral("Ort"), QStringLiteral("Anzeigen als")});
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_seiten, 0);
    rechts->addWidget(m_liste, 1);
    m_seiten->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addLayout(rechts, 1);
    layout->addWidget(m_navigator, 0, Qt::AlignTop);
    connect(m_seiten, &QTabWidget::currentChanged, this, [this] {
        if (!m_bereit)
            return;
        m_bereit = false;
        if (seite() == TerminKalenderRegeln::Tag)
            m_navigator->setSelectedDate(QDate::currentDate());
        m_bereit = true;
        RefreshTermine();
    });
    connect(m_navigator, &QCalendarWidget::selectionChanged, this, [this] { navigatorGewaehlt(); });
    m_navigator->setSelectedDate(QDate::currentDate());
    m_bereit = true;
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
    m_navigator->setSelectedDate(datum);
    RefreshTermine();
}

void TFrameTermine::navigatorGewaehlt()
{
    if (!m_bereit)
        return;
    // The navigator chooses one day at a time here.
    const int neu = TerminKalenderRegeln::navigatorSeite(seite(), 1);
    m_bereit = false;
    if (neu >= 0)
        setSeite(neu);
    m_bereit = true;
    RefreshTermine();
}

void TFrameTermine::RefreshTermine()
{
    TerminKalenderRegeln::zeitraum(TerminKalenderRegeln::Seite(seite()), m_navigator->selectedDate(), m_von, m_bis);
    struct Zeile {
        QDateTime beginn;
        qint64 dauer;
        QString betreff;
        QString ort;
        int state;
    };
    QList<Zeile> zeilen;
    // Series may start before the shown days, so only single appointments are limited here.
    Query q(m_db, QStringLiteral("select BEGINNT_AM, ENDET_AM, BETREFF, ORT, STATE, RECURRENCEINFO from TERMINE_CRM "
                                 "where ISVORLAGE = 0 and (RECURRENCEINFO is not null or "
                                 "(BEGINNT_AM < :BIS and ENDET_AM >= :VON))"));
    q.bind(QStringLiteral("VON"), QDateTime(m_von, QTime(0, 0)));
    q.bind(QStringLiteral("BIS"), QDateTime(m_bis.addDays(1), QTime(0, 0)));
    q.exec();
    while (q.next()) {
        const QDateTime beginn = q.value(0).toDateTime();
        const qint64 dauer = beginn.secsTo(q.value(1).toDateTime());
        for (const QDateTime& v : TerminKalenderRegeln::vorkommen(beginn, dauer, q.value(5).toString(), m_von, m_bis))
            zeilen.append({v, dauer, q.value(2).toString(), q.value(3).toString(), q.isNull(4) ? 2 : q.value(4).toInt()});
    }
    std::sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.beginn < b.beginn; });
    m_liste->clear();
    for (const Zeile& z : zeilen) {
        const QDateTime ende = z.beginn.addSecs(z.dauer);
        auto* item = new QTreeWidgetItem(m_liste);
        item->setText(0, QLocale(QLocale::German).toString(z.beginn, QStringLiteral("ddd dd.MM.yyyy")));
        item->setText(1, z.beginn.toString(QStringLiteral("hh:mm")));
        item->setText(2, ende.date() == z.beginn.date() ? ende.toString(QStringLiteral("hh:mm"))
                                                          : ende.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        item->setText(3, z.betreff.isEmpty() ? QStringLiteral("Unbenannter Termin") : z.betreff);
        item->setText(4, z.ort);
        item->setText(5, z.state >= 0 && z.state < 4 ? QString::fromUtf8(kAnzeigenAls[z.state]) : QString());
    }
    m_liste->header()->resizeSections(QHeaderView::ResizeToContents);
}

}
