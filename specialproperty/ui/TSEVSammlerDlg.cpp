#include "specialproperty/ui/TSEVSammlerDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/SEVZahlungsdruck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TSEVSammlerDlg::TSEVSammlerDlg(Dataset& sammler, QWidget* parent)
    : QDialog(parent)
    , m_ds(sammler)
{
    setObjectName(QStringLiteral("SEVSammlerDlg"));
    setWindowTitle(QStringLiteral("Sammler"));
    auto* leiste = new QHBoxLayout;
    m_ok = Fensterteile::barButton(leiste, this, QStringLiteral("OkBtn"), QStringLiteral("&Zurück"));
    m_abbruch = Fensterteile::barButton(leiste, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    m_drucken = Fensterteile::barButton(leiste, this, QStringLiteral("PrintBitBtn"), QStringLiteral("&Drucken"));
    m_hilfe = Fensterteile::barButton(leiste, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    leiste->addStretch(1);

    m_hinweis = new QLabel(QStringLiteral("Hinweis: Dieser Sammler wurde bereits erstellt und kann nicht geändert werden."), this);
    m_hinweis->setObjectName(QStringLiteral("LabelEdit"));
    QFont fett = m_hinweis->font();
    fett.setBold(true);
    m_hinweis->setFont(fett);
    auto* titel = new QLabel(QStringLiteral("Darin enthaltene Sollstellungen:"), this);
    titel->setObjectName(QStringLiteral("LabelSollst"));
    m_oben = Fensterteile::grid(this, QStringLiteral("cxGridSEVSammler1"), m_ds);
    m_unten = new QTableView(this);
    m_unten->setObjectName(QStringLiteral("cxGridSEVSammler2"));
    m_unten->setMaximumHeight(90);
    m_summe = new QLabel(this);
    m_summe->setObjectName(QStringLiteral("SumLabel"));
    m_summe->setFont(fett);
    m_anzahlLabel = new QLabel(this);
    m_anzahlLabel->setObjectName(QStringLiteral("AnzLabel"));
    m_anzahlLabel->setMinimumWidth(160);
    m_summe->setMinimumWidth(200);
    m_summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(m_anzahlLabel);
    fuss->addStretch(1);
    fuss->addWidget(m_summe);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste);
    lay->addWidget(m_hinweis);
    lay->addWidget(m_unten);
    lay->addWidget(titel);
    lay->addWidget(m_oben, 1);
    lay->addLayout(fuss);
    resize(760, 480);
    TVars::ApplyVistaLook(this);

    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { PrintBitBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(335); });
}

void TSEVSammlerDlg::setSammlerZeile(Dataset* sollstellungen)
{
    m_zeile = sollstellungen;
    m_unten->setModel(sollstellungen);
}

void TSEVSammlerDlg::setHinweisSichtbar(bool sichtbar) { m_hinweis->setVisible(sichtbar); }

void TSEVSammlerDlg::setOKCaption(const QString& caption) { m_ok->setText(caption); }

void TSEVSammlerDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    SammlerLaden();
}

void TSEVSammlerDlg::SammlerLaden()
{
    m_ds.close();
    m_ds.setSelectSql(QStringLiteral("select * from SEVMIETEN where LBNR=:LBNR order by DATUM, SEVKNR"));
    m_ds.setParam(QStringLiteral("LBNR"), LBNR);
    m_ds.open();
    m_ds.fetchAll();
    Fensterteile::spaltenSetzen(m_oben, m_ds,
                                {{QStringLiteral("DATUM"), QStringLiteral("Datum")},
                                 {QStringLiteral("ONR"), QStringLiteral("Objekt")},
                                 {QStringLiteral("SEVKNR"), QStringLiteral("Vertrag")},
                                 {QStringLiteral("TEXT"), QStringLiteral("Text")},
                                 {QStringLiteral("BETRAG"), QStringLiteral("Betrag")},
                                 {QStringLiteral("STATUS"), QStringLiteral("+/-")}});
    Summe = 0.0;
    m_anzahl = 0;
    for (int r = 0; r < m_ds.recordCount(); ++r) {
        Summe += m_ds.value(r, QStringLiteral("BETRAG")).toDouble();
        ++m_anzahl;
    }
    if (m_ds.recordCount() > 0)
        m_ds.first();
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    m_summe->setText(formatFloat(QStringLiteral("#,##0.00 "), Summe) + geld);
    m_anzahlLabel->setText(QStringLiteral("Anzahl: ") + QString::number(m_anzahl));
}

void TSEVSammlerDlg::PrintBitBtnClick()
{
    report::ReportTexts& t = report::Berichtstexte;
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    if (m_zeile && m_zeile->isOpen() && m_zeile->recordCount() > 0) {
        t.BerichtErg1 = m_zeile->value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
        t.BerichtErg2 = m_zeile->value(QStringLiteral("ONR")).toString();
        t.BerichtErg3 = m_zeile->value(QStringLiteral("TEXT")).toString();
        t.BerichtErg4 = formatFloat(QStringLiteral("#,##0.00 "), m_zeile->value(QStringLiteral("BETRAG")).toDouble()) + geld;
    }
    berichtDrucken(SEVZahlungsdruck::kSammler, SEVZahlungsdruck::listenBinder(SEVZahlungsdruck::zeilen(m_ds)));
}

}
