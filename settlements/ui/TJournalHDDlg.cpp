#include "settlements/ui/TJournalHDDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kAbrechnungszeitraum = 4;
constexpr int kEingegebenesDatum = 7;
constexpr int kGesamterZeitraum = 8;

QStringList zeitraeume()
{
    if (ZeitraumListe.size() > kGesamterZeitraum)
        return ZeitraumListe;
    return {QStringLiteral("Aktueller Monat"),   QStringLiteral("Aktuelles Jahr"),     QStringLiteral("Vormonat"),
            QStringLiteral("Vorjahr"),           QStringLiteral("Abrechnungszeitraum"), QStringLiteral("Letzten 30 Tage"),
            QStringLiteral("Letzten 12 Monate"), QStringLiteral("Eingegebenes Datum"),  QStringLiteral("Gesamter Zeitraum")};
}
}

TJournalHDDlg::TJournalHDDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("JournalHDDlg"));
    setWindowTitle(QStringLiteral("Journal der Buchungen mit Anteilen § 35 a EStG"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this), 0, 0);
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    m_zeit->addItems(zeitraeume());
    g->addWidget(m_zeit, 0, 1, 1, 3);
    m_vonText = new QLabel(QStringLiteral("von"), this);
    m_bisText = new QLabel(QStringLiteral("bis"), this);
    auto datum = [this](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setMinimumDate(QDate(1753, 1, 1));
        d->setMaximumDate(QDate(9999, 12, 31));
        d->setDate(QDate::currentDate());
        return d;
    };
    m_von = datum("VonMEdit");
    m_bis = datum("BisMEdit");
    g->addWidget(m_vonText, 1, 0);
    g->addWidget(m_von, 1, 1);
    g->addWidget(m_bisText, 1, 2);
    g->addWidget(m_bis, 1, 3);
    v->addLayout(g);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    m_weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    m_weiter->setObjectName(QStringLiteral("OKBtn"));
    m_abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_abbruch->setObjectName(QStringLiteral("CancelBtn"));
    bar->addWidget(m_weiter);
    bar->addWidget(m_abbruch);
    v->addLayout(bar);

    // Enter in the choice or a date moves on instead of closing the dialog.
    for (QWidget* w : {static_cast<QWidget*>(m_zeit), static_cast<QWidget*>(m_von), static_cast<QWidget*>(m_bis)})
        w->installEventFilter(this);
    m_weiter->setAutoDefault(false);
    m_abbruch->setAutoDefault(false);

    connect(m_weiter, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_zeit, &QComboBox::activated, this, [this](int wahl) { zeitGewaehlt(wahl); });
    connect(m_von, &QDateEdit::dateChanged, this, [this] { datumGeaendert(); });
    connect(m_bis, &QDateEdit::dateChanged, this, [this] { datumGeaendert(); });
    m_zeit->setCurrentIndex(kAbrechnungszeitraum);
    TVars::ApplyVistaLook(this);
}

int TJournalHDDlg::zeitIndex() const { return m_zeit->currentIndex(); }
QString TJournalHDDlg::zeitText() const { return m_zeit->currentText(); }
QDate TJournalHDDlg::von() const { return m_von->date(); }
QDate TJournalHDDlg::bis() const { return m_bis->date(); }

void TJournalHDDlg::setDaten(const QDate& von, const QDate& bis)
{
    m_von->setDate(von);
    m_bis->setDate(bis);
    datumGeaendert();
}

// A chosen period sets the two dates the journal is printed over; "Gesamter
// Zeitraum" covers every date and hides them.
void TJournalHDDlg::zeitGewaehlt(int wahl)
{
    if (wahl != kEingegebenesDatum) {
        QString vonText, bisText;
        QDate von = m_von->date(), bis = m_bis->date();
        try {
            TVars::PeriodToDates(wahl, kGesamterZeitraum, onr, vonText, bisText, von, bis, m_von->date(), m_bis->date(), &m_db);
        } catch (const std::exception&) {
            // A house without a settlement period keeps the dates as they stand.
        }
        m_setzt = true;
        m_von->setDate(von);
        m_bis->setDate(bis);
        m_setzt = false;
    }
    const bool sichtbar = TVars::PeriodEditsVisible(wahl);
    for (QWidget* w : {static_cast<QWidget*>(m_vonText), static_cast<QWidget*>(m_von), static_cast<QWidget*>(m_bisText),
                       static_cast<QWidget*>(m_bis)})
        w->setVisible(sichtbar);
}

void TJournalHDDlg::datumGeaendert()
{
    if (m_setzt)
        return;
    m_zeit->setCurrentIndex(kEingegebenesDatum);
    for (QWidget* w : {static_cast<QWidget*>(m_vonText), static_cast<QWidget*>(m_von), static_cast<QWidget*>(m_bisText),
                       static_cast<QWidget*>(m_bis)})
        w->setVisible(true);
    if (Vars) {
        Vars->DatumVon = m_von->date();
        Vars->DatumBis = m_bis->date();
    }
}

void TJournalHDDlg::OKBtnClick()
{
    if (m_von->date() > m_bis->date()) {
        MsgDlg(QStringLiteral("Das Datum \"von\" liegt nach dem Datum \"bis\"."), MsgKind::Warning);
        return;
    }
    if (Vars) {
        Vars->DatumVon = m_von->date();
        Vars->DatumBis = m_bis->date();
    }
    accept();
}

bool TJournalHDDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}
