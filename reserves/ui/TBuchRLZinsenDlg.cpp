#include "reserves/ui/TBuchRLZinsenDlg.h"
#include "accounting/ui/DialogLeiste.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace domv {

namespace {
QString datumText(const QDate& d) { return QLocale(QLocale::German).toString(d, QStringLiteral("dd.MM.yyyy")); }
QString geld() { return Vars ? Vars->Geldsymbol : QStringLiteral("EUR"); }
}

TBuchRLZinsenDlg::TBuchRLZinsenDlg(Zinsbuchungen& buchungen, QWidget* parent)
    : QDialog(parent)
    , zeigen([](QDialog& d) { return d.exec(); })
    , m_buchungen(buchungen)
{
    setObjectName(QStringLiteral("BuchRLZinsenDlg"));
    setWindowTitle(QStringLiteral("Zinsen, ZASt., Soli etc. für Rücklagenbestandskonto buchen"));
    auto* main = new QVBoxLayout(this);
    const DialogLeiste leiste = dialogLeiste(main, this, QStringLiteral("OKBtn"), QStringLiteral("&Buchen"),
                                             QKeySequence(QStringLiteral("Ctrl+B")), 417, false);
    m_ok = leiste.aktion;
    m_abbruch = leiste.abbruch;

    m_kopf = new QLabel(this);
    m_kopf->setObjectName(QStringLiteral("KopfLabel"));
    main->addWidget(m_kopf);

    auto* g = new QGridLayout;
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->setCalendarPopup(true);
    m_wdatum = new QLabel(this);
    m_wdatum->setObjectName(QStringLiteral("WDatumLabel"));
    m_wBtn = new QPushButton(QStringLiteral("&W"), this);
    m_wBtn->setObjectName(QStringLiteral("WertDatumBitBtn"));
    m_wBtn->setToolTip(QStringLiteral("Wertstellungsdatum"));
    m_wBtn->setMaximumWidth(32);
    m_text = new QComboBox(this);
    m_text->setObjectName(QStringLiteral("TextCBox"));
    m_text->setEditable(true);
    m_text->lineEdit()->setMaxLength(70);
    m_text->setMinimumWidth(320);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Datum:"), this), r, 0);
    auto* datumZeile = new QHBoxLayout;
    datumZeile->addWidget(m_datum);
    datumZeile->addSpacing(12);
    datumZeile->addWidget(new QLabel(QStringLiteral("W-Datum:"), this));
    datumZeile->addWidget(m_wdatum);
    datumZeile->addWidget(m_wBtn);
    datumZeile->addStretch();
    g->addLayout(datumZeile, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Text:"), this), r, 0);
    g->addWidget(m_text, r++, 1);
    for (int i = 0; i < 6; ++i) {
        m_namen[size_t(i)] = new QLabel(this);
        m_namen[size_t(i)]->setObjectName(QStringLiteral("Pos%1Label").arg(i + 1));
        auto* e = new TNumberEdit(this);
        e->setObjectName(QStringLiteral("Pos%1Edit").arg(i + 1));
        e->setDisplayFormat(QStringLiteral(",0.00"));
        e->setMaximumWidth(120);
        m_posten[size_t(i)] = e;
        g->addWidget(m_namen[size_t(i)], r, 0);
        g->addWidget(e, r++, 1, Qt::AlignLeft);
        connect(e, &QLineEdit::editingFinished, this, [this] { summeZeigen(); });
    }
    m_summe = new QLabel(this);
    m_summe->setObjectName(QStringLiteral("BetragLabel"));
    g->addWidget(new QLabel(QStringLiteral("Betrag:"), this), r, 0);
    g->addWidget(m_summe, r++, 1);
    main->addLayout(g);
    main->addWidget(new QLabel(QStringLiteral("Alle Beträge in ") + geld(), this));
    main->addWidget(new QLabel(QStringLiteral("Hinweis: ZASt., Soli mit \"-\" eingeben"), this));
    main->addWidget(new QLabel(QStringLiteral("siehe Buchungstexte beim passiven Bestandskonto im Kontenrahmen"), this));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    wertdatumFrage = [this](const QDate& buchungsdatum, const QDate& wertdatum) -> std::optional<QDate> {
        std::unique_ptr<TWDatumDlg> eigener;
        TWDatumDlg* d = WDatumDlg;
        if (!d) {
            eigener = std::make_unique<TWDatumDlg>(m_buchungen.BuchungenIBDataSet.database(), this);
            d = eigener.get();
        }
        d->HausNr = ONR;
        d->WertDatum = wertdatum;
        d->setDatumLabel(datumText(buchungsdatum));
        if (zeigen(*d) != QDialog::Accepted)
            return std::nullopt;
        return d->WertDatum;
    };

    connect(m_datum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        m_b.WDatum = d;
        m_wdatum->setText(datumText(d));
    });
    connect(m_wBtn, &QPushButton::clicked, this, [this] { WDatumBtnClick(); });
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the date and the text moves on to the next field.
    for (QWidget* w : {static_cast<QWidget*>(m_datum), static_cast<QWidget*>(m_text->lineEdit())})
        w->installEventFilter(this);
    TVars::ApplyVistaLook(this);
}

bool TBuchRLZinsenDlg::ausfuehren(bool neu)
{
    m_knrp = m_buchungen.passivkonto(RueckPos);
    m_kopf->setText(QStringLiteral("Abrechnungszeitraum: ") + Zeitraum + QStringLiteral("\n") + KontoText);
    const QStringList namen = m_buchungen.postenNamen(RueckPos);
    for (int i = 0; i < 6; ++i)
        m_namen[size_t(i)]->setText(namen.value(i) + QStringLiteral(":"));
    m_text->clear();
    m_text->addItems(m_buchungen.texte(ONR, m_knrp));
    m_ok->setText(neu ? QStringLiteral("&Buchen") : QStringLiteral("&Speichern"));
    {
        const QSignalBlocker b(m_datum);
        m_datum->setDate(m_b.Datum);
    }
    m_wdatum->setText(datumText(m_b.WDatum));
    m_text->setCurrentText(m_b.Text);
    for (int i = 0; i < 6; ++i)
        m_posten[size_t(i)]->setValue(m_b.Posten[size_t(i)]);
    summeZeigen();
    return zeigen(*this) == QDialog::Accepted;
}

bool TBuchRLZinsenDlg::ExecuteNew()
{
    m_b = Zinsbuchung{};
    m_b.Datum = Datum.isValid() ? Datum : QDate::currentDate();
    m_b.WDatum = m_b.Datum;
    const bool ok = ausfuehren(true);
    if (ok)
        Datum = m_b.Datum;
    return ok;
}

bool TBuchRLZinsenDlg::ExecuteEdit(int bnr)
{
    m_b = m_buchungen.laden(bnr);
    if (m_b.BNR < 0)
        return false;
    return ausfuehren(false);
}

void TBuchRLZinsenDlg::postenLesen()
{
    for (int i = 0; i < 6; ++i) {
        m_posten[size_t(i)]->ParseText();
        m_b.Posten[size_t(i)] = m_posten[size_t(i)]->Value();
    }
}

void TBuchRLZinsenDlg::summeZeigen()
{
    postenLesen();
    m_summe->setText(formatFloat(QStringLiteral(",0.00 "), m_b.summe()));
}

void TBuchRLZinsenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    summeZeigen();
    m_datum->setFocus();
}

void TBuchRLZinsenDlg::WDatumBtnClick()
{
    if (!wertdatumFrage)
        return;
    if (const auto w = wertdatumFrage(m_datum->date(), m_b.WDatum)) {
        m_b.WDatum = *w;
        m_wdatum->setText(datumText(*w));
    }
}

void TBuchRLZinsenDlg::OKBtnClick()
{
    postenLesen();
    m_b.Datum = m_datum->date();
    m_b.Text = m_text->currentText().trimmed();
    const Zinsbuchungen::Pruefung p = Zinsbuchungen::pruefen(m_b);
    if (p.feld != Zinsbuchungen::Feld::Keins) {
        MsgDlg(p.meldung, MsgKind::Information);
        if (p.feld == Zinsbuchungen::Feld::Text)
            m_text->setFocus();
        else
            m_posten[0]->setFocus();
        return;
    }
    m_buchungen.speichern(ONR, RlbKnr, m_knrp, m_b);
    accept();
}

bool TBuchRLZinsenDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
