#include "accounting/ui/TDatevBEDlg.h"
#include "accounting/DatevKontenrahmen.h"
#include "accounting/ui/Speicherleiste.h"
#include "accounting/ui/TDKtoLisDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 312;
}

TDatevBEDlg::TDatevBEDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("DatevBEDlg"));
    setWindowTitle(QStringLiteral("DATEV-Konto zuordnen"));
    kontenrahmenWaehlen = [this](int klasse, int vorgabe) -> std::optional<int> {
        TDKtoLisDlg liste(m_db, this);
        liste.Klasse = klasse;
        liste.Vorgabe = vorgabe;
        liste.Auswahlmodus = true;
        if (!liste.Execute() || liste.Gewaehlt < 0)
            return std::nullopt;
        return liste.Gewaehlt;
    };
    auto* main = new QVBoxLayout(this);
    QPushButton* ok = speicherleiste(this, main, kHilfe);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Konto:"), this), 0, 0);
    m_konto = new QLabel(this);
    m_konto->setObjectName(QStringLiteral("KontoLabel"));
    grid->addWidget(m_konto, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("DATEV-Konto:"), this), 1, 0);
    m_datev = new QLineEdit(this);
    m_datev->setObjectName(QStringLiteral("DBEdit10"));
    // DATEV account numbers have up to five digits.
    m_datev->setMaxLength(5);
    m_datev->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), m_datev));
    m_datev->setMaximumWidth(90);
    grid->addWidget(m_datev, 1, 1);
    auto* lupe = new QToolButton(this);
    lupe->setObjectName(QStringLiteral("SpeedButton3"));
    lupe->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    lupe->setText(QStringLiteral("..."));
    lupe->setToolTip(QStringLiteral("DATEV-Konto zuordnen"));
    grid->addWidget(lupe, 1, 2, Qt::AlignLeft);
    m_alle = new QCheckBox(this);
    m_alle->setObjectName(QStringLiteral("AlleCheckBox"));
    grid->addWidget(m_alle, 2, 0, 1, 3);
    main->addLayout(grid);
    connect(ok, &QPushButton::clicked, this, &TDatevBEDlg::OKBtnClick);
    connect(lupe, &QToolButton::clicked, this, &TDatevBEDlg::SpeedButton3Click);
    connect(m_datev, &QLineEdit::editingFinished, this, &TDatevBEDlg::DBEdit10Exit);
    m_datev->installEventFilter(this);
    TVars::ApplyVistaLook(this);
}

void TDatevBEDlg::laden(int onr, int knr, const QString& anzeige, bool bewohner, bool alleSichtbar)
{
    m_onr = onr;
    m_knr = knr;
    m_bewohner = bewohner;
    m_konto->setText(anzeige);
    Query q(m_db, QStringLiteral("select KKLASSE, DATEVKNR from KONTEN where ONR=:ONR and KNR=:KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    const bool da = q.next();
    m_klasse = da ? q.value(0).toInt() : 0;
    m_alt = da && !q.isNull(1) ? q.value(1).toInt() : -1;
    q.close();
    m_datev->setText(m_alt == -1 ? QString() : QString::number(m_alt));
    m_geprueft = m_datev->text();
    m_alle->setText(bewohner ? QStringLiteral(" Das ausgewählte DATEV-Konto allen Bewohnern zuordnen")
                             : QStringLiteral(" Das ausgewählte DATEV-Konto allen Eigentümern zuordnen"));
    m_alle->setChecked(false);
    m_alleSichtbar = alleSichtbar;
    m_alle->setVisible(alleSichtbar);
    m_datev->setFocus();
    setFixedSize(sizeHint());
}

bool TDatevBEDlg::Execute()
{
    return exec() == QDialog::Accepted;
}

void TDatevBEDlg::DBEdit10Exit()
{
    const QString t = m_datev->text().trimmed();
    if (t == m_geprueft)
        return;
    m_geprueft = t;
    if (t.isEmpty() || DatevKontenrahmen::vorhanden(m_db, t.toInt()))
        return;
    MsgDlg(DatevKontenrahmen::kMsgNichtImKontenrahmen, MsgKind::Information);
    const std::optional<int> n = kontenrahmenWaehlen(m_klasse, -1);
    m_datev->setText(n ? QString::number(*n) : QString());
    m_geprueft = m_datev->text();
}

void TDatevBEDlg::SpeedButton3Click()
{
    const int vorgabe = m_datev->text().trimmed().isEmpty() ? m_alt : m_datev->text().toInt();
    if (const std::optional<int> n = kontenrahmenWaehlen(m_klasse, vorgabe)) {
        m_datev->setText(QString::number(*n));
        m_geprueft = m_datev->text();
    }
}

void TDatevBEDlg::OKBtnClick()
{
    DBEdit10Exit();
    const QString t = m_datev->text().trimmed();
    const int n = t.isEmpty() ? -1 : t.toInt();
    if (n == -1 && m_alt != -1
        && MsgDlg(DatevKontenrahmen::zuruecksetzenFrage(m_alt), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const QVariant wert = n == -1 ? QVariant() : QVariant(n);
    try {
        DatevKontenrahmen::verknuepfen(m_db, m_onr, m_knr, wert);
        m_alt = n;
        if (!m_alleSichtbar || !m_alle->isChecked()) {
            accept();
            return;
        }
        if (n != -1
            && MsgDlg(DatevKontenrahmen::alleFrage(n, m_bewohner), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
            return;
        DatevKontenrahmen::alleVerknuepfen(m_db, m_onr, m_bewohner, wert);
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    accept();
}

// Enter in an entry field moves on to the next control.
bool TDatevBEDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

}
