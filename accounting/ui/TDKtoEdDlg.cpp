#include "accounting/ui/TDKtoEdDlg.h"
#include "accounting/DatevKontenrahmen.h"
#include "accounting/ui/Speicherleiste.h"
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
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 312;
}

TDKtoEdDlg::TDKtoEdDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("DKtoEdDlg"));
    setWindowTitle(QStringLiteral("DATEV-Konto"));
    auto* main = new QVBoxLayout(this);
    QPushButton* ok = speicherleiste(this, main, kHilfe);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Konto-Nr.:"), this), 0, 0);
    m_nummer = new QLineEdit(this);
    m_nummer->setObjectName(QStringLiteral("KNREdit"));
    m_nummer->setMaxLength(5);
    m_nummer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), m_nummer));
    m_nummer->setMaximumWidth(90);
    m_nummerFest = new QLabel(this);
    m_nummerFest->setObjectName(QStringLiteral("KNRLabel"));
    auto* nr = new QHBoxLayout;
    nr->addWidget(m_nummer);
    nr->addWidget(m_nummerFest);
    nr->addStretch(1);
    grid->addLayout(nr, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), this), 1, 0);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("KontoEdit"));
    m_name->setMaxLength(50);
    m_name->setMinimumWidth(320);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Art:"), this), 2, 0);
    m_art = new QLabel(this);
    m_art->setObjectName(QStringLiteral("ArtLabel"));
    grid->addWidget(m_art, 2, 1);
    m_steuer = new QCheckBox(QStringLiteral("Kein Automatikkonto (Ust.-Schlüssel exportieren)"), this);
    m_steuer->setObjectName(QStringLiteral("STEXPCheckBox"));
    grid->addWidget(m_steuer, 3, 1);
    main->addLayout(grid);
    connect(ok, &QPushButton::clicked, this, &TDKtoEdDlg::OKBtnClick);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
    TVars::ApplyVistaLook(this);
    setFixedSize(sizeHint());
}

void TDKtoEdDlg::vorbereitenNeu()
{
    const auto art = DatevKontenrahmen::fuerKlasse(Klasse);
    m_neu = true;
    m_knr = 0;
    m_finanz = art.finanz;
    m_nummer->clear();
    m_nummer->setVisible(true);
    m_nummerFest->setVisible(false);
    m_name->clear();
    m_art->setText(art.art);
    m_steuer->setChecked(false);
    m_nummer->setFocus();
}

void TDKtoEdDlg::vorbereiten(int knr)
{
    m_neu = false;
    m_knr = knr;
    Query q(m_db, QStringLiteral("select KNR, KONTO, ART, FINANZ, STEXP from DATEVS04 where KNR=:KNR"));
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    const bool da = q.next();
    m_nummer->setVisible(false);
    m_nummerFest->setVisible(true);
    m_nummerFest->setText(QString::number(knr));
    m_name->setText(da ? q.value(1).toString() : QString());
    m_art->setText(da ? q.value(2).toString() : QString());
    m_finanz = da ? q.value(3).toString() : QStringLiteral("N");
    m_steuer->setChecked(da && q.value(4).toString() == QLatin1String("J"));
    m_name->setFocus();
}

bool TDKtoEdDlg::Neu()
{
    vorbereitenNeu();
    return exec() == QDialog::Accepted;
}

bool TDKtoEdDlg::Bearbeiten(int knr)
{
    vorbereiten(knr);
    return exec() == QDialog::Accepted;
}

void TDKtoEdDlg::OKBtnClick()
{
    const int knr = m_neu ? m_nummer->text().trimmed().toInt() : m_knr;
    QString nein;
    try {
        nein = DatevKontenrahmen::speichern(m_db, m_neu, knr, m_name->text(), m_art->text(), m_finanz, m_steuer->isChecked());
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        (m_neu ? m_nummer : m_name)->setFocus();
        return;
    }
    m_knr = knr;
    accept();
}

// Enter in an entry field moves on to the next control.
bool TDKtoEdDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

}
