#include "specialproperty/ui/TSEVSollBuchenDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/SEVVerbuchung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace domv {

TSEVSollBuchenDlg::TSEVSollBuchenDlg(Database& db, SEVSollBuchung& regeln, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_regeln(regeln)
{
    setObjectName(QStringLiteral("SEVSollBuchenDlg"));
    setWindowTitle(QStringLiteral("Sollstellung buchen"));
    setMinimumWidth(560);
    if (Vars)
        TVars::ApplyVistaLook(this);

    m_gruppe = new QGroupBox(QStringLiteral("Buchen:"), this);
    m_gruppe->setObjectName(QStringLiteral("cxGroupBox2"));
    m_haus = new QLabel(m_gruppe);
    m_haus->setObjectName(QStringLiteral("LabelHaus"));
    m_vertrag = new QLabel(m_gruppe);
    m_vertrag->setObjectName(QStringLiteral("LabelSEVKNR"));
    m_datumEdit = Fensterteile::edit(m_gruppe, QStringLiteral("DatumBuchEdit"), 10);
    m_datumEdit->setFixedWidth(100);
    m_konto = new QLabel(m_gruppe);
    m_konto->setObjectName(QStringLiteral("LabelKonto"));
    m_bank = new QLabel(m_gruppe);
    m_bank->setObjectName(QStringLiteral("LabelSEVBank"));
    m_beleg = new TNumberEdit(m_gruppe);
    m_beleg->setObjectName(QStringLiteral("BelegNrNumberEdit"));
    m_beleg->setEntryRequired(TNumberEditType::integervalue);
    m_beleg->setDisplayFormat(QStringLiteral("0;-0"));
    m_beleg->setFixedWidth(80);
    auto* upDown = new QWidget(m_gruppe);
    upDown->setObjectName(QStringLiteral("UpDown2"));
    upDown->setFixedSize(16, 22);
    auto* ud = new QVBoxLayout(upDown);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    m_belegAuf = new QToolButton(upDown);
    m_belegAuf->setArrowType(Qt::UpArrow);
    m_belegAb = new QToolButton(upDown);
    m_belegAb->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_belegAuf, m_belegAb}) {
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        ud->addWidget(b);
    }
    m_text = Fensterteile::edit(m_gruppe, QStringLiteral("TextEdit"), 70);
    m_srl = new QCheckBox(QStringLiteral("Aus Sonderrücklage entnehmen"), m_gruppe);
    m_srl->setObjectName(QStringLiteral("CheckBoxSRL"));
    m_betrag = new TNumberEdit(m_gruppe);
    m_betrag->setObjectName(QStringLiteral("BetragNumberEdit"));
    m_betrag->setEntryRequired(TNumberEditType::floatingpointvalue);
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_betrag->setFixedWidth(110);
    m_mwst = new QComboBox(m_gruppe);
    m_mwst->setObjectName(QStringLiteral("BMwstCBox"));
    m_mwstBetrag = new QLabel(QStringLiteral("0,00"), m_gruppe);
    m_mwstBetrag->setObjectName(QStringLiteral("MwstBetragLabel"));
    m_mwstBetrag->setMinimumWidth(90);

    auto* belegZeile = new QHBoxLayout;
    belegZeile->addWidget(m_beleg);
    belegZeile->addWidget(upDown);
    belegZeile->addStretch(1);
    auto* betragZeile = new QHBoxLayout;
    betragZeile->addWidget(m_betrag);
    betragZeile->addWidget(new QLabel(QStringLiteral("€"), m_gruppe));
    betragZeile->addSpacing(16);
    betragZeile->addWidget(new QLabel(QStringLiteral("MwSt."), m_gruppe));
    betragZeile->addWidget(m_mwst);
    betragZeile->addWidget(new QLabel(QStringLiteral(" %"), m_gruppe));
    betragZeile->addWidget(m_mwstBetrag);
    betragZeile->addStretch(1);

    auto* form = new QGridLayout(m_gruppe);
    int z = 0;
    const auto zeile = [&](const QString& label, QWidget* w) {
        form->addWidget(new QLabel(label, m_gruppe), z, 0);
        form->addWidget(w, z++, 1);
    };
    zeile(QStringLiteral("Haus:"), m_haus);
    zeile(QStringLiteral("SE-Vertrag:"), m_vertrag);
    form->addWidget(new QLabel(QStringLiteral("Datum:"), m_gruppe), z, 0);
    form->addWidget(m_datumEdit, z++, 1, Qt::AlignLeft);
    zeile(QStringLiteral("Konto:"), m_konto);
    zeile(QStringLiteral("SEV-Konto:"), m_bank);
    form->addWidget(new QLabel(QStringLiteral("Bel.-Nr.:"), m_gruppe), z, 0);
    form->addLayout(belegZeile, z++, 1);
    zeile(QStringLiteral("Text:"), m_text);
    form->addWidget(m_srl, z++, 1);
    form->addWidget(new QLabel(QStringLiteral("Betrag:"), m_gruppe), z, 0);
    form->addLayout(betragZeile, z++, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Buchen"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_gruppe);
    v->addStretch(1);
    v->addLayout(bar);

    connect(m_datumEdit, &QLineEdit::editingFinished, this,
            Fensterteile::geschuetzt(this, [this] { DatumBuchEditPropertiesEditValueChanged(); }));
    connect(m_mwst, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { BMwstCBoxChange(); }));
    connect(m_betrag, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { BMwstCBoxChange(); }));
    connect(m_belegAuf, &QToolButton::clicked, this, [this] { UpDown2ChangingEx(true); });
    connect(m_belegAb, &QToolButton::clicked, this, [this] { UpDown2ChangingEx(false); });
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(453); });
}

void TSEVSollBuchenDlg::setBeschriftung(const QString& titel, const QString& okText, const QString& gruppe)
{
    setWindowTitle(titel);
    m_ok->setText(okText);
    m_gruppe->setTitle(gruppe);
}

void TSEVSollBuchenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Fensterteile::ausfuehren(this, [this] { FormShow(); });
}

void TSEVSollBuchenDlg::FormShow()
{
    m_bereit = false;
    const std::optional<SEVPosten> p = m_regeln.verbuchung().postenLesen(BNR);
    if (!p)
        return;
    m_haus->setText(TVars::ObjektText(p->ONR, false, m_db));
    m_vertrag->setText(TU1_DM::SEVKontoBezeichnung(m_db, p->SEVKNR, p->ONR));
    const QStringList arten = Vars ? (p->KNR < 60 ? Vars->SEVAusgabeArten : Vars->SEVEinnahmeArten) : QStringList();
    m_konto->setText(QString::number(p->KNR) + QStringLiteral(" - ") + arten.value(p->KNR % 10));
    {
        Query q(m_db, QStringLiteral("select KURZBEZ, KONTO, BLZ, BEZEICHNUNG from banken where NR=:NR"));
        q.bind(QStringLiteral("NR"), p->SEVBANKNR);
        q.exec();
        m_bank->setText(q.next() ? q.value(0).toString() + QStringLiteral(" -> ") + QStringLiteral("Kto. ") + q.value(1).toString()
                                       + QStringLiteral(", BLZ ") + q.value(2).toString() + QStringLiteral(", ")
                                       + q.value(3).toString()
                                 : QString());
    }
    {
        const QSignalBlocker b(m_mwst);
        m_mwst->clear();
        int wahl = 0;
        for (int i = 1; i <= 8; ++i) {
            const double satz = (Vars ? Vars->MwStSatz[size_t(i)] : 0.0) * 100.0;
            m_mwst->addItem(formatFloat(QStringLiteral("0.00"), satz), satz);
            if (std::fabs(satz - p->MWST) < 0.0001)
                wahl = i - 1;
        }
        m_mwst->setCurrentIndex(wahl);
    }
    m_beleg->setValue(p->BELEGNR);
    m_betrag->setValue(p->BETRAG);
    m_text->setText(p->TEXT);
    m_srl->setVisible(p->STATUS == 1 || p->STATUS == 3);
    m_srl->setChecked(m_srl->isVisibleTo(this));
    m_datumEdit->setText(Datum.toString(QStringLiteral("dd.MM.yyyy")));
    m_bereit = true;
    BMwstCBoxChange();
}

void TSEVSollBuchenDlg::DatumBuchEditPropertiesEditValueChanged()
{
    const QString meldung = SEVSollBuchung::DatumPruefen(m_datumEdit->text());
    if (!meldung.isEmpty()) {
        MsgDlg(meldung, MsgKind::Information);
        m_datumEdit->setFocus();
        return;
    }
    Datum = QDate::fromString(m_datumEdit->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

void TSEVSollBuchenDlg::BMwstCBoxChange()
{
    if (!m_bereit)
        return;
    m_betrag->ParseText();
    const double a = m_betrag->Value();
    const double r = m_mwst->currentData().toDouble();
    const double mwst = a != 0.0 ? a - a / (r / 100.0 + 1.0) : 0.0;
    const QString symbol = (Land == 1 || Land == 2) ? QStringLiteral("€") : (Vars ? Vars->Geldsymbol : QString());
    m_mwstBetrag->setText(u' ' + formatFloat(QStringLiteral(",0.00 "), mwst) + symbol);
}

void TSEVSollBuchenDlg::UpDown2ChangingEx(bool auf)
{
    m_beleg->ParseText();
    int n = int(std::lround(m_beleg->Value())) + (auf ? 1 : -1);
    if (n == 0)
        n = 1;
    m_beleg->setValue(n);
}

void TSEVSollBuchenDlg::OKBtnClick()
{
    m_betrag->ParseText();
    m_beleg->ParseText();
    SEVSollBuchenEingabe e;
    e.datum = Datum;
    e.text = m_text->text();
    e.betrag = m_betrag->Value();
    e.belegNr = m_beleg->Value();
    e.srlSichtbar = m_srl->isVisibleTo(this);
    e.srl = m_srl->isChecked();
    e.mwst = m_mwst->currentData().toDouble();
    const QString meldung = m_regeln.eingabePruefen(BNR, e);
    if (!meldung.isEmpty()) {
        const bool bank = meldung != SEVSollBuchung::kMsgText && meldung != SEVSollBuchung::kMsgBetrag;
        MsgDlg(meldung, bank ? MsgKind::Error : MsgKind::Information);
        if (meldung == SEVSollBuchung::kMsgText)
            m_text->setFocus();
        else if (meldung == SEVSollBuchung::kMsgBetrag)
            m_betrag->setFocus();
        return;
    }
    m_eingabe = e;
    accept();
}

}
