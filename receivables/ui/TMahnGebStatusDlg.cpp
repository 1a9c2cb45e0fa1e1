#include "receivables/ui/TMahnGebStatusDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

TMahnGebStatusDlg::TMahnGebStatusDlg(IniFile& ini, QWidget* parent)
    : QDialog(parent)
    , m_ini(ini)
{
    setObjectName(QStringLiteral("MahnGebStatusDlg"));
    setWindowTitle(QStringLiteral("Mahngebühren"));

    auto* bar = new QHBoxLayout;
    auto* weiter = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Weiter"),
                                           QKeySequence(QStringLiteral("Ctrl+W")));
    auto* abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                                            QKeySequence(QStringLiteral("Ctrl+A")));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    m_keine = new QRadioButton(QStringLiteral("Keine Mahngebühren sollstellen"), this);
    m_keine->setObjectName(QStringLiteral("RadioButton1"));
    m_gebuehren = new QRadioButton(QStringLiteral("Mahngebühren"), this);
    m_gebuehren->setObjectName(QStringLiteral("RadioButton2"));
    m_sollstellen = new QCheckBox(QStringLiteral("Automatisch sollstellen"), this);
    m_sollstellen->setObjectName(QStringLiteral("CheckBox1"));
    m_festbetrag = new QCheckBox(QStringLiteral("Bewohner/Eigentümer mit der Mahngebühr als Festbetrag belasten"), this);
    m_festbetrag->setObjectName(QStringLiteral("CheckBox2"));
    m_datumText = new QLabel(QStringLiteral("Datum der Sollstellung:"), this);
    m_datum = new QDateEdit(QDate::currentDate(), this);
    m_datum->setObjectName(QStringLiteral("cxDateEdit1"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->installEventFilter(this);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_keine);
    lay->addWidget(m_gebuehren);
    for (QCheckBox* c : {m_sollstellen, m_festbetrag}) {
        auto* zeile = new QHBoxLayout;
        zeile->addSpacing(24);
        zeile->addWidget(c);
        zeile->addStretch(1);
        lay->addLayout(zeile);
    }
    auto* datum = new QHBoxLayout;
    datum->addSpacing(24);
    datum->addWidget(m_datumText);
    datum->addWidget(m_datum);
    datum->addStretch(1);
    lay->addLayout(datum);
    lay->addStretch(1);
    setFixedSize(sizeHint().expandedTo(QSize(470, 210)));

    // The stored choice: with "Mahngebühren" the boxes as they were left.
    const Mahnbriefe::GebuehrenWahl w = Mahnbriefe::GebuehrenWahl::laden(m_ini);
    (w.keine ? m_keine : m_gebuehren)->setChecked(true);
    if (!w.keine) {
        m_sollstellen->setChecked(w.sollstellen);
        m_festbetrag->setChecked(w.festbetrag);
    }
    AuswahlAbgleichen();

    connect(m_keine, &QRadioButton::clicked, this, [this] { AuswahlAbgleichen(); });
    connect(m_gebuehren, &QRadioButton::clicked, this, [this] {
        m_sollstellen->setChecked(true);
        if (!m_festbetrag->isHidden())
            m_festbetrag->setChecked(true);
        AuswahlAbgleichen();
    });
    connect(weiter, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(87); });
    TVars::ApplyVistaLook(this);
}

TMahnGebStatusDlg::~TMahnGebStatusDlg()
{
    wahl().speichern(m_ini);
}

bool TMahnGebStatusDlg::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the date moves on instead of closing the dialog.
    if (o == m_datum && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TMahnGebStatusDlg::AuswahlAbgleichen()
{
    const bool gebuehren = m_gebuehren->isChecked();
    if (!gebuehren) {
        m_sollstellen->setChecked(false);
        m_festbetrag->setChecked(false);
    }
    m_sollstellen->setEnabled(gebuehren);
    m_festbetrag->setEnabled(gebuehren);
    m_datumText->setEnabled(gebuehren);
    m_datum->setEnabled(gebuehren);
}

void TMahnGebStatusDlg::festbetragVerbergen()
{
    m_festbetrag->setChecked(false);
    m_festbetrag->hide();
}

Mahnbriefe::GebuehrenWahl TMahnGebStatusDlg::wahl() const
{
    Mahnbriefe::GebuehrenWahl w;
    w.keine = m_keine->isChecked();
    w.sollstellen = m_sollstellen->isChecked();
    w.festbetrag = m_festbetrag->isChecked();
    w.datum = m_datum->date();
    return w;
}

void TMahnGebStatusDlg::OKBtnClick()
{
    if (m_gebuehren->isChecked() && !m_sollstellen->isChecked() && !m_festbetrag->isChecked()) {
        MsgDlg(Mahnbriefe::kMsgKeineAuswahl, MsgKind::Information);
        return;
    }
    if (pruefen) {
        const QStringList fehlt = pruefen(wahl());
        for (const QString& m : fehlt)
            MsgDlg(m, MsgKind::Information);
        if (!fehlt.isEmpty())
            return;
    }
    accept();
}

}
