// The page "Abrechnung" of the special-property window: the contracts of the
// house range valid in the period with their results, the selection of those
// to settle and the settlement letters for the owner or the manager.
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/SEVAbrechnung.h"
#include "specialproperty/SEVBerichtHooks.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/ui/TSEVDlg.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace domv {

namespace {

constexpr int kAktuellesJahr = 1;
constexpr int kEingegeben = 7;
constexpr int kGesamt = 8;

QLineEdit* datumsfeld(QWidget* parent, const QString& name)
{
    auto* e = Fensterteile::edit(parent, name);
    e->setInputMask(QStringLiteral("99.99.9999"));
    e->setFixedWidth(100);
    return e;
}

// An entry "key owner, unit<TAB>result": the result stands at the right edge.
class TabEintrag : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const int tab = text.indexOf(u'\t');
        const QRect r = o.rect.adjusted(3, 0, -3, 0);
        p->save();
        p->setPen(o.state & QStyle::State_Selected ? o.palette.color(QPalette::HighlightedText) : o.palette.color(QPalette::Text));
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, tab < 0 ? text : text.left(tab));
        if (tab >= 0)
            p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, text.mid(tab + 1));
        p->restore();
    }
};

QListWidget* auswahlliste(QWidget* parent, const QString& name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    l->setFont(f);
    l->setItemDelegate(new TabEintrag(l));
    return l;
}

}

QWidget* TSEVDlg::abrechnungSeite()
{
    auto* seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("Abrechnung"));

    m_abrZeit = new QComboBox(seite);
    m_abrZeit->setObjectName(QStringLiteral("ZeitCBox"));
    m_abrZeit->setMinimumWidth(180);
    m_abrVon = datumsfeld(seite, QStringLiteral("VonMaskEdit"));
    m_abrBis = datumsfeld(seite, QStringLiteral("BisMaskEdit"));
    m_abrVonLabel = Fensterteile::label(seite, QStringLiteral("von:"), m_abrVon);
    m_abrBisLabel = Fensterteile::label(seite, QStringLiteral("bis:"), m_abrBis);
    m_abrEig = new QRadioButton(QStringLiteral("Für Eigentümer"), seite);
    m_abrEig->setObjectName(QStringLiteral("RadioButtonEig"));
    m_abrEig->setChecked(true);
    m_abrVerw = new QRadioButton(QStringLiteral("Für den Verwalter"), seite);
    m_abrVerw->setObjectName(QStringLiteral("RadioButtonVerw"));
    m_abrHeute = datumsfeld(seite, QStringLiteral("HeuteMEdit"));
    m_abrHeute->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    m_abrOrt = Fensterteile::edit(seite, QStringLiteral("Ort2Edit"), 40);
    m_abrOrt->setMinimumWidth(180);

    auto* kopf = new QGridLayout;
    kopf->addWidget(m_abrZeit, 0, 0);
    kopf->addWidget(m_abrVonLabel, 0, 1);
    kopf->addWidget(m_abrVon, 0, 2);
    kopf->addWidget(m_abrBisLabel, 0, 3);
    kopf->addWidget(m_abrBis, 0, 4);
    kopf->addWidget(m_abrEig, 1, 0);
    kopf->addWidget(m_abrVerw, 2, 0);
    kopf->addWidget(Fensterteile::label(seite, QStringLiteral("Abrechn. erstellt am:"), m_abrHeute), 1, 5);
    kopf->addWidget(m_abrHeute, 1, 6);
    kopf->addWidget(Fensterteile::label(seite, QStringLiteral("Ausstellungsort:"), m_abrOrt), 2, 5);
    kopf->addWidget(m_abrOrt, 2, 6);
    kopf->setColumnStretch(5, 1);

    m_srcList = auswahlliste(seite, QStringLiteral("SrcList"));
    m_dstList = auswahlliste(seite, QStringLiteral("DstList"));
    auto spalten = [seite] {
        auto* l = new QLabel(QStringLiteral("Obj.  Vertrag     Eigentümer, Einheit                          Saldo"), seite);
        l->setStyleSheet(QStringLiteral("color: gray;"));
        return l;
    };
    m_include = Fensterteile::knopf(seite, QStringLiteral("IncludeBtn"), QStringLiteral(">"));
    m_incAll = Fensterteile::knopf(seite, QStringLiteral("IncAllBtn"), QStringLiteral(">>"));
    m_exclude = Fensterteile::knopf(seite, QStringLiteral("ExcludeBtn"), QStringLiteral("<"));
    m_exAll = Fensterteile::knopf(seite, QStringLiteral("ExAllBtn"), QStringLiteral("<<"));
    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch(1);
    for (QPushButton* k : {m_include, m_incAll, m_exclude, m_exAll}) {
        k->setFixedWidth(40);
        pfeile->addWidget(k);
    }
    pfeile->addStretch(1);
    auto* links = new QVBoxLayout;
    links->addWidget(Fensterteile::label(seite, QStringLiteral("Nicht ausgewählte Eigentümer:"), m_srcList));
    links->addWidget(spalten());
    links->addWidget(m_srcList, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Fensterteile::label(seite, QStringLiteral("Ausgewählte Eigentümer:"), m_dstList));
    rechts->addWidget(spalten());
    rechts->addWidget(m_dstList, 1);
    auto* listen = new QHBoxLayout;
    listen->addLayout(links, 1);
    listen->addLayout(pfeile);
    listen->addLayout(rechts, 1);

    m_keineAbrechnungen = new QLabel(QStringLiteral("Keine gültigen Verträge im Abrechnungszeitraum!"), seite);
    m_keineAbrechnungen->setObjectName(QStringLiteral("LabelKeineAbrechnungen"));
    m_keineAbrechnungen->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_keineAbrechnungen->setVisible(false);
    m_abrechnen = Fensterteile::knopf(seite, QStringLiteral("BitBtnAbrechnen"), QStringLiteral("&Abrechnung starten"));
    m_abrAuszug = Fensterteile::knopf(seite, QStringLiteral("BitBtnAbrechnungKontoauszug"), QStringLiteral("&Kontoauszug"));
    m_abrVertrag = Fensterteile::knopf(seite, QStringLiteral("BitBtnAbrechnungVertragsdaten"), QStringLiteral("&Vertragsdaten"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_keineAbrechnungen);
    unten->addStretch(1);
    unten->addWidget(m_abrAuszug);
    unten->addWidget(m_abrVertrag);
    unten->addWidget(m_abrechnen);

    auto* vl = new QVBoxLayout(seite);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addLayout(kopf);
    vl->addLayout(listen, 1);
    vl->addLayout(unten);

    connect(m_abrZeit, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { ZeitCBoxChange(); }));
    connect(m_abrVon, &QLineEdit::textEdited, this, Fensterteile::geschuetzt(this, [this] { VonMaskEditPropertiesEditValueChanged(); }));
    connect(m_abrBis, &QLineEdit::textEdited, this, Fensterteile::geschuetzt(this, [this] { BisMaskEditPropertiesEditValueChanged(); }));
    for (QRadioButton* r : {m_abrEig, m_abrVerw})
        connect(r, &QRadioButton::clicked, this, Fensterteile::geschuetzt(this, [this] { RadioButtonVerwClick(); }));
    connect(m_include, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { IncludeBtnClick(); }));
    connect(m_incAll, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { IncAllBtnClick(); }));
    connect(m_exclude, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ExcludeBtnClick(); }));
    connect(m_exAll, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ExAllBtnClick(); }));
    connect(m_srcList, &QListWidget::itemDoubleClicked, this, Fensterteile::geschuetzt(this, [this] { IncludeBtnClick(); }));
    connect(m_dstList, &QListWidget::itemDoubleClicked, this, Fensterteile::geschuetzt(this, [this] { ExcludeBtnClick(); }));
    connect(m_abrechnen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BitBtnAbrechnenClick(); }));
    connect(m_abrAuszug, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (!abrechnungsvertragWaehlen()) {
            KontoauszugZeigen(m_daten->SEVIBDataSet);
            return;
        }
        KontoauszugZeigen(m_daten->SEVAbrMasterIBDataSet);
    }));
    connect(m_abrVertrag, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (abrechnungsvertragWaehlen())
            VertragsdatenZeigen(m_daten->SEVAbrMasterIBDataSet);
        else
            VertragsdatenZeigen(m_daten->SEVIBDataSet);
    }));
    verschiebeKnoepfe();
    return seite;
}

void TSEVDlg::zeitraumUmsetzen()
{
    const int wahl = m_abrZeit->currentIndex();
    const bool sichtbar = TVars::PeriodEditsVisible(wahl);
    for (QWidget* w : std::initializer_list<QWidget*>{m_abrVon, m_abrBis, m_abrVonLabel, m_abrBisLabel})
        w->setVisible(sichtbar);
    QString von = m_abrVon->text(), bis = m_abrBis->text();
    TVars::PeriodToDates(wahl, kGesamt, Vars->AktONR, von, bis, &m_db);
    m_abrVon->setText(Vars->DatumVon.toString(QStringLiteral("dd.MM.yyyy")));
    m_abrBis->setText(Vars->DatumBis.toString(QStringLiteral("dd.MM.yyyy")));
}

void TSEVDlg::ZeitCBoxChange()
{
    if (!m_bereit)
        return;
    try {
        zeitraumUmsetzen();
    } catch (const std::exception&) {
        return; // the previous lists stay
    }
    AbrechnungslisteFuellen();
}

void TSEVDlg::datumEingegeben(QLineEdit* edit, bool von)
{
    if (!m_bereit)
        return;
    const QDate d = QDate::fromString(edit->text(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return; // not yet a date: the lists stay as they are
    {
        const QSignalBlocker b(m_abrZeit);
        m_abrZeit->setCurrentIndex(kEingegeben);
    }
    (von ? Vars->DatumVon : Vars->DatumBis) = d;
    (von ? Vars->FreiVon : Vars->FreiBis) = d;
    AbrechnungslisteFuellen();
}

void TSEVDlg::VonMaskEditPropertiesEditValueChanged() { datumEingegeben(m_abrVon, true); }
void TSEVDlg::BisMaskEditPropertiesEditValueChanged() { datumEingegeben(m_abrBis, false); }

void TSEVDlg::RadioButtonVerwClick()
{
    if (!m_bereit)
        return;
    AbrechnungslisteFuellen();
}

void TSEVDlg::AbrechnungslisteFuellen()
{
    const bool bereit = m_bereit;
    m_bereit = false;
    struct Wieder {
        bool& flag;
        bool wert;
        ~Wieder() { flag = wert; }
    } wieder{m_bereit, bereit};

    if (m_abrZeit->count() == 0) {
        const QSignalBlocker b(m_abrZeit);
        m_abrZeit->addItems(ZeitraumListe);
        m_abrZeit->setCurrentIndex(kAktuellesJahr);
        const QSignalBlocker bz(m_zeit);
        m_zeit->setCurrentIndex(0);
        zeitraumUmsetzen();
    }
    Dataset& ds = m_daten->SEVAbrMasterIBDataSet;
    const bool alle = m_alleHaeuser->isChecked();
    // "Alle Objekte" are the houses of the window's house list, as on the contracts page.
    SEVAbrechnung::vertragslisteEinrichten(ds, alle);
    if (alle)
        ds.setParam(QStringLiteral("IVERWNR"), Vars->AlleObjekte ? -1 : Vars->AktVerwNr);
    ds.setParam(QStringLiteral("ONRVON"), alle ? 1 : HausONR);
    ds.setParam(QStringLiteral("ONRBIS"), alle ? 999 : HausONR);
    ds.setParam(QStringLiteral("DTVON"), Vars->DatumVon);
    ds.setParam(QStringLiteral("DTBIS"), Vars->DatumBis);
    ds.open();
    ds.fetchAll();
    m_srcList->clear();
    m_dstList->clear();
    // The totals of every listed contract are stored together.
    UnitOfWork uow(m_db);
    for (int r = 0; r < ds.recordCount(); ++r) {
        ds.setCurrentRow(r);
        VertragsergebnisBerechnen();
        m_srcList->addItem(AbrechnungseintragText());
    }
    uow.commit();
    if (ds.recordCount() > 0)
        ds.first();
    m_keineAbrechnungen->setVisible(m_srcList->count() == 0);
    if (m_srcList->count() > 0)
        m_srcList->setCurrentRow(0);
    verschiebeKnoepfe();
}

// The contract of the settlement page is the entry chosen in the selected list, else in the other one;
// the settlement list's row is moved onto it.
bool TSEVDlg::abrechnungsvertragWaehlen()
{
    QListWidgetItem* eintrag = m_dstList->currentItem() ? m_dstList->currentItem() : m_srcList->currentItem();
    if (!eintrag)
        return false;
    const QString key = eintrag->text().left(13);
    Dataset& ds = m_daten->SEVAbrMasterIBDataSet;
    if (!ds.isOpen())
        return false;
    for (int r = 0; r < ds.recordCount(); ++r) {
        ds.setCurrentRow(r);
        if (SEVAbrechnung::schluessel(ds.value(QStringLiteral("ONR")).toInt(), ds.value(QStringLiteral("SEVKNR")).toInt()) == key)
            return true;
    }
    return false;
}

QString TSEVDlg::VertragsergebnisBerechnen()
{
    return SEVAbrechnung::ergebnisSchreiben(m_daten->SEVAbrMasterIBDataSet, Vars->DatumVon, Vars->DatumBis, m_abrVerw->isChecked());
}

QString TSEVDlg::AbrechnungseintragText()
{
    const Dataset& ds = m_daten->SEVAbrMasterIBDataSet;
    const int onr = ds.value(QStringLiteral("ONR")).toInt();
    const int sevknr = ds.value(QStringLiteral("SEVKNR")).toInt();
    Query& q = m_db.prepared(m_daten->SEVEigNameEBezIBQuery.selectSql());
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("ENR"), SEVRegeln::einheitDesVertrags(sevknr));
    q.bind(QStringLiteral("EIGNR"), ds.value(QStringLiteral("EIGNR")));
    q.exec();
    QString name, vorname, einheit;
    if (q.next()) {
        name = q.value(0).toString();
        vorname = q.value(1).toString();
        einheit = q.value(2).toString();
    }
    q.close();
    return SEVAbrechnung::eintragText(onr, sevknr, name, vorname, einheit,
                                      SEVAbrechnung::ergebnisText(ds.value(QStringLiteral("UEBERSCHUSS")).toDouble()));
}

void TSEVDlg::verschiebeKnoepfe()
{
    m_include->setEnabled(m_srcList->count() > 0);
    m_incAll->setEnabled(m_srcList->count() > 0);
    m_exclude->setEnabled(m_dstList->count() > 0);
    m_exAll->setEnabled(m_dstList->count() > 0);
}

void TSEVDlg::verschieben(QListWidget* quelle, QListWidget* ziel, bool alle)
{
    int position = quelle->currentRow();
    if (alle) {
        while (quelle->count() > 0)
            ziel->addItem(quelle->takeItem(0));
        position = 0;
    } else {
        if (position < 0)
            return;
        ziel->addItem(quelle->takeItem(position));
    }
    quelle->setFocus();
    if (quelle->count() == 0)
        quelle->setCurrentRow(-1);
    else
        quelle->setCurrentRow(std::min(std::max(position, 0), quelle->count() - 1));
    verschiebeKnoepfe();
}

void TSEVDlg::IncludeBtnClick() { verschieben(m_srcList, m_dstList, false); }
void TSEVDlg::IncAllBtnClick() { verschieben(m_srcList, m_dstList, true); }
void TSEVDlg::ExcludeBtnClick() { verschieben(m_dstList, m_srcList, false); }
void TSEVDlg::ExAllBtnClick() { verschieben(m_dstList, m_srcList, true); }

void TSEVDlg::BitBtnAbrechnenClick()
{
    if (m_dstList->count() == 0) {
        MsgDlg(SEVAbrechnung::kMsgKeineAuswahl, MsgKind::Information);
        return;
    }
    report::Berichtstexte.BerichtZeitraum = m_abrZeit->currentIndex() == kGesamt
        ? QStringLiteral("Abrechnungszeitraum: Gesamter Zeitraum")
        : QStringLiteral("Abrechnungszeitraum von ") + m_abrVon->text() + QStringLiteral(" bis ") + m_abrBis->text();
    m_daten->SEVAbrAuswahl.clear();
    for (int i = 0; i < m_dstList->count(); ++i)
        m_daten->SEVAbrAuswahl << m_dstList->item(i)->text().left(13);
    m_daten->SEVIBDataSet.close();

    SEVDruckStand& stand = sevDruckStand();
    struct Zuruecksetzen {
        TSEVDlg& dlg;
        ~Zuruecksetzen()
        {
            sevDruckStand().NurEinKonto = false;
            dlg.daten().SEVAbrAuswahl.clear();
            try {
                dlg.VertraegeAnzeigen();
            } catch (const std::exception&) {
                // the contracts page reads its list anew when it is shown
            }
        }
    } zurueck{*this};

    const bool alle = m_alleHaeuser->isChecked();
    const int onrVon = alle ? 1 : HausONR;
    const int onrBis = alle ? 999 : HausONR;
    const bool eigentuemer = m_abrEig->isChecked();
    stand.NurEinKonto = SEVAbrechnung::nurEinKonto(m_db, onrVon, onrBis, Vars->DatumVon, Vars->DatumBis, eigentuemer,
                                                   alle ? std::optional<int>(Vars->AlleObjekte ? -1 : Vars->AktVerwNr) : std::nullopt);
    stand.Ort = m_abrOrt->text().trimmed();
    const QDate heute = QDate::fromString(m_abrHeute->text(), QStringLiteral("dd.MM.yyyy"));
    stand.Heute = heute.isValid() ? heute : QDate::currentDate();
    auto daten = SEVAbrechnung::druckdaten(m_daten->SEVAbrMasterIBDataSet, m_daten->SEVAbrAuswahl, onrVon, onrBis, Vars->DatumVon,
                                           Vars->DatumBis, eigentuemer);
    berichtDrucken(eigentuemer ? SEVAbrechnung::kTypEigentuemer : SEVAbrechnung::kTypVerwalter, SEVAbrechnung::druckBinder(daten));
}

}
