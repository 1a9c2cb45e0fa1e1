#include "receivables/ui/TMahnlistAktDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/MahnlisteAktualisierung.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TMahnlistAktDlg::TMahnlistAktDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("MahnlistAktDlg"));
    setWindowTitle(QStringLiteral("Mahnliste aktualisieren"));
    m_monat = new QComboBox(this);
    m_monat->setObjectName(QStringLiteral("MonatCBox"));
    m_monat->addItems({QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"), QStringLiteral("April"),
                       QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August"),
                       QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"),
                       QStringLiteral("Dezember")});
    m_jahr = new QComboBox(this);
    m_jahr->setObjectName(QStringLiteral("JahrCBox"));
    m_start = new QPushButton(QStringLiteral("Aktualisierung starten"), this);
    m_start->setObjectName(QStringLiteral("StartButton"));
    m_label2 = new QLabel(QStringLiteral("Aktualisiere OP: "), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setMinimumWidth(120);

    auto* ab = new QHBoxLayout;
    ab->addWidget(new QLabel(QStringLiteral("Mahnliste aktualisieren ab:"), this));
    ab->addWidget(m_monat);
    ab->addWidget(m_jahr);
    ab->addStretch(1);
    auto* lauf = new QHBoxLayout;
    lauf->addWidget(m_start);
    lauf->addSpacing(12);
    lauf->addWidget(m_label2);
    lauf->addWidget(m_status);
    lauf->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_zurueck = Fensterteile::barButton(knoepfe, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ab);
    lay->addSpacing(8);
    lay->addLayout(lauf);
    lay->addStretch(1);
    lay->addLayout(knoepfe);
    resize(520, 160);
    m_label2->hide();
    m_status->hide();

    connect(m_monat, &QComboBox::currentIndexChanged, this, [this] { AbDatumSetzen(); });
    connect(m_jahr, &QComboBox::currentIndexChanged, this, [this] { AbDatumSetzen(); });
    connect(m_start, &QPushButton::clicked, this, [this] { StartButtonClick(); });
    connect(m_zurueck, &QPushButton::clicked, this, &QDialog::accept);
    TVars::ApplyVistaLook(this);
}

void TMahnlistAktDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // The current month; the years from the first the program knows to this one.
    const QDate heute = QDate::currentDate();
    const QSignalBlocker m(m_monat);
    const QSignalBlocker j(m_jahr);
    m_jahr->clear();
    for (int jahr = MahnlisteAktualisierung::kErstesJahr; jahr <= heute.year(); ++jahr)
        m_jahr->addItem(QString::number(jahr));
    m_monat->setCurrentIndex(heute.month() - 1);
    m_jahr->setCurrentIndex(m_jahr->count() - 1);
    AbDatumSetzen();
}

void TMahnlistAktDlg::AbDatumSetzen()
{
    m_ab = MahnlisteAktualisierung::AbDatumSetzen(m_monat->currentIndex() + 1, m_jahr->currentText().toInt());
}

void TMahnlistAktDlg::laufend(bool an)
{
    m_laeuft = an;
    m_label2->setVisible(an);
    m_status->setVisible(an);
    m_start->setEnabled(!an);
    m_zurueck->setEnabled(!an);
}

void TMahnlistAktDlg::reject()
{
    // The run ends by itself; the window stays until then.
    if (!m_laeuft)
        QDialog::reject();
}

void TMahnlistAktDlg::StartButtonClick()
{
    if (m_laeuft)
        return;
    if (!m_ab.isValid())
        AbDatumSetzen();
    laufend(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer uhr;
    uhr.start();
    QString fehler;
    try {
        MahnlisteAktualisierung lauf(m_db);
        lauf.ausfuehren(m_ab, [this, &uhr](int i, int n) {
            m_status->setText(QStringLiteral("%1 von %2").arg(i).arg(n));
            if (uhr.elapsed() >= 30) {
                QCoreApplication::processEvents();
                uhr.restart();
            }
        });
    } catch (const DbError& e) {
        fehler = e.message();
    }
    QApplication::restoreOverrideCursor();
    laufend(false);
    if (fehler.isEmpty())
        MsgDlg(MahnlisteAktualisierung::kMsgFertig, MsgKind::Custom, MsgButton::OK);
    else
        MsgDlg(fehler, MsgKind::Error, MsgButton::OK);
}

}
