#include "accounting/ui/TJAbschlDlg.h"
#include "accounting/Buchungsschnittstelle.h"
#include "accounting/Jahresabschluss.h"
#include "accounting/ui/DialogLeiste.h"
#include "core/DateProc.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 145;
}

TJAbschlDlg::TJAbschlDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("JAbschlDlg"));
    setWindowTitle(QStringLiteral("Alte Buchungen löschen"));
    auto* main = new QVBoxLayout(this);
    const DialogLeiste leiste = dialogLeiste(main, this, QStringLiteral("OKBtn"), QStringLiteral("&Weiter"),
                                             QKeySequence(QStringLiteral("Ctrl+W")), kHilfe);
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("pgAbschluss"));

    auto* abschluss = new QWidget(m_seiten);
    abschluss->setObjectName(QStringLiteral("tsAbschluss"));
    auto* a = new QVBoxLayout(abschluss);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Alte Buchungen löschen bis einschliesslich Kalenderjahr:"), abschluss));
    m_jahr = new QComboBox(abschluss);
    m_jahr->setObjectName(QStringLiteral("JahrCBox"));
    m_jahr->installEventFilter(this);
    zeile->addWidget(m_jahr);
    zeile->addStretch(1);
    a->addLayout(zeile);
    a->addWidget(new QLabel(QStringLiteral("Aktuell eingestellte Abrechnungszeiträume:"), abschluss));
    m_haeuser = new QTableWidget(0, 6, abschluss);
    m_haeuser->setObjectName(QStringLiteral("cxGridJAbschl"));
    m_haeuser->setHorizontalHeaderLabels({QStringLiteral("Haus"), QStringLiteral("Bezeichnung"), QStringLiteral("BK von"),
                                          QStringLiteral("bis"), QStringLiteral("HK von"), QStringLiteral("bis")});
    m_haeuser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_haeuser->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_haeuser->setSelectionMode(QAbstractItemView::SingleSelection);
    m_haeuser->verticalHeader()->hide();
    m_haeuser->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_haeuser->setColumnWidth(0, 50);
    for (int c = 2; c < 6; ++c)
        m_haeuser->setColumnWidth(c, 85);
    m_haeuser->setMinimumSize(560, 220);
    a->addWidget(m_haeuser);
    m_seiten->addTab(abschluss, QStringLiteral("Abschluss"));

    auto* fortschritt = new QWidget(m_seiten);
    fortschritt->setObjectName(QStringLiteral("tsFortschritt"));
    auto* f = new QVBoxLayout(fortschritt);
    auto* hinweis = new QLabel(QStringLiteral("Die alten Buchungen werden nun von den Banken gelöscht und die EB-Werte gebucht. Je nach "
                                              "Anzahl der Buchungen kann der Fortschritt für mehrere Minuten stehen bleiben."),
                               fortschritt);
    hinweis->setWordWrap(true);
    f->addWidget(hinweis);
    m_status = new QLabel(fortschritt);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    f->addWidget(m_status);
    m_fortschritt = new QProgressBar(fortschritt);
    m_fortschritt->setObjectName(QStringLiteral("cxProgressBar1"));
    m_fortschritt->setRange(0, 0);
    m_fortschritt->setValue(0);
    f->addWidget(m_fortschritt);
    f->addStretch(1);
    m_seiten->addTab(fortschritt, QStringLiteral("Fortschritt"));
    m_seiten->setTabVisible(1, false);
    main->addWidget(m_seiten);
    leiste.abbruch->setObjectName(QStringLiteral("CancelBtn"));

    connect(leiste.aktion, &QPushButton::clicked, this, &TJAbschlDlg::okBtnClick);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

bool TJAbschlDlg::Execute()
{
    m_jahr->clear();
    m_jahr->addItems(Jahresabschluss::jahre(QDate::currentDate().year()));
    m_jahr->setCurrentIndex(Jahresabschluss::kVorjahrIndex);
    if (!Jahresabschluss::saldovortragskontoVorhanden(m_db)) {
        MsgDlg(Jahresabschluss::kOhneSaldovortragskonto, MsgKind::Information);
        return false;
    }
    m_seiten->setTabVisible(0, true);
    m_seiten->setTabVisible(1, false);
    m_seiten->setCurrentIndex(0);
    hausListeLaden();
    return exec() == QDialog::Accepted;
}

bool TJAbschlDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_jahr && e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(m_jahr, static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

void TJAbschlDlg::hausListeLaden()
{
    m_haeuser->setRowCount(0);
    Query q(m_db, QStringLiteral("select ONR, OBEZ, BKVON, BKBIS, HKVON, HKBIS from OBJEKTE where ONR > 0 order by ONR"));
    q.exec();
    while (q.next()) {
        const int r = m_haeuser->rowCount();
        m_haeuser->insertRow(r);
        m_haeuser->setItem(r, 0, new QTableWidgetItem(q.value(0).toString()));
        m_haeuser->setItem(r, 1, new QTableWidgetItem(q.value(1).toString()));
        for (int c = 2; c < 6; ++c)
            m_haeuser->setItem(r, c, new QTableWidgetItem(q.isNull(c) ? QString() : DateProc::DateToStr(q.value(c).toDate())));
    }
    if (m_haeuser->rowCount() > 0)
        m_haeuser->selectRow(0);
}

void TJAbschlDlg::hausZeigen(int onr)
{
    for (int r = 0; r < m_haeuser->rowCount(); ++r)
        if (m_haeuser->item(r, 0)->text().toInt() == onr) {
            m_haeuser->selectRow(r);
            m_haeuser->scrollToItem(m_haeuser->item(r, 0));
            return;
        }
}

void TJAbschlDlg::okBtnClick()
{
    const int jahr = m_jahr->currentText().toInt();
    const int vorher = m_haeuser->currentRow();
    Jahresabschluss abschluss(m_db, Buchungsschnittstelle::fuer(m_db));
    const Jahresabschluss::Verweigerung nein = abschluss.pruefen(jahr);
    if (nein.verweigert()) {
        MsgDlg(nein.meldung, MsgKind::Information);
        if (nein.onr >= 0)
            hausZeigen(nein.onr);
        return;
    }
    m_seiten->setTabVisible(1, true);
    m_seiten->setCurrentIndex(1);
    m_seiten->setTabVisible(0, false);
    m_status->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Jahresabschluss::Ergebnis e = abschluss.durchfuehren(jahr, [this](const QString& status, int pos, int max) {
        m_status->setText(status);
        m_fortschritt->setRange(0, max);
        m_fortschritt->setValue(pos);
        m_status->repaint();
        m_fortschritt->repaint();
        emit fortschrittGezeigt(status);
    });
    QApplication::restoreOverrideCursor();
    for (const QString& m : e.meldungen)
        MsgDlg(m, MsgKind::Information);
    m_seiten->setTabVisible(0, true);
    m_seiten->setCurrentIndex(0);
    m_seiten->setTabVisible(1, false);
    if (vorher >= 0 && vorher < m_haeuser->rowCount())
        m_haeuser->selectRow(vorher);
    if (e.ok)
        accept();
}

}
