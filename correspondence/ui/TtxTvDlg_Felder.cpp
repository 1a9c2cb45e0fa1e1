// The merge fields of the word processor window: the field panel, the address
// block, the preview of the recipients' values and the field menu.
#include "correspondence/Serienvorschau.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "correspondence/Serienfelder.h"
#include "core/Messages.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
struct FeldIntern {
    int& zaehler;
    explicit FeldIntern(int& z) : zaehler(z) { ++zaehler; }
    ~FeldIntern() { --zaehler; }
};
const QString kImFeld = QStringLiteral("Der Cursor befindet sich innerhalb eines Datenfeldes. Bitte zuerst das Datenfeld verlassen (Pfeiltasten ");
}

QWidget* TtxTvDlg::panelAufbauen()
{
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("SerienbrPanel"));
    p->setFixedWidth(230);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(2, 2, 2, 2);
    auto* tasten = new QHBoxLayout;
    m_gruppen = new QButtonGroup(p);
    m_gruppen->setExclusive(true);
    for (const Serienvorschau::Gruppe& g : Serienvorschau::gruppen()) {
        auto* b = new QToolButton(p);
        b->setText(QString(g.taste));
        b->setToolTip(g.hinweis);
        b->setObjectName(QStringLiteral("dxBarButtonGruppe") + g.taste);
        b->setCheckable(true);
        m_gruppen->addButton(b, int(g.taste.unicode()));
        tasten->addWidget(b);
    }
    m_gruppen->button(int(u'B'))->setChecked(true);
    tasten->addStretch();
    auto* einf = new QToolButton(p);
    einf->setObjectName(QStringLiteral("dxBarButtonEinf"));
    einf->setText(QStringLiteral("Einf"));
    einf->setPopupMode(QToolButton::MenuButtonPopup);
    auto* einfMenue = new QMenu(einf);
    einfMenue->addAction(QStringLiteral("Adressblock"), this, [this] { adressblockEinfuegen(); });
    einf->setMenu(einfMenue);
    auto* schliessen = new QToolButton(p);
    schliessen->setObjectName(QStringLiteral("dxBarButtonSchliessen"));
    schliessen->setText(QStringLiteral("Schliessen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(einf);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    m_feldliste = new QListWidget(p);
    m_feldliste->setObjectName(QStringLiteral("ListBoxFelder"));
    m_info = new QLabel(p);
    m_info->setObjectName(QStringLiteral("LabelInfo"));
    m_info->setWordWrap(true);
    m_info->setStyleSheet(QStringLiteral("color: navy; font-size: 9px"));
    m_info->setMinimumHeight(40);
    l->addLayout(tasten);
    l->addLayout(knoepfe);
    l->addWidget(m_feldliste, 1);
    l->addWidget(m_info);

    connect(m_gruppen, &QButtonGroup::idClicked, this, [this](int id) { gruppeWaehlen(QChar(char16_t(id))); });
    connect(einf, &QToolButton::clicked, this, [this] {
        if (m_feldliste->currentRow() >= 0)
            feldEinfuegen(m_feldliste->currentRow());
    });
    connect(schliessen, &QToolButton::clicked, p, &QWidget::hide);
    connect(m_feldliste, &QListWidget::itemClicked, this, [this] { feldWaehlen(m_feldliste->currentRow()); });
    connect(m_feldliste, &QListWidget::itemDoubleClicked, this, [this] { feldEinfuegen(m_feldliste->currentRow()); });
    return p;
}

void TtxTvDlg::panelZeigen()
{
    if (m_werte) {
        m_werte = false;
        m_abc->setChecked(false);
        RefreshFelder();
    }
    if (m_feldliste->count() == 0)
        FillFeldListe();
    m_panel->show();
}

void TtxTvDlg::gruppeWaehlen(QChar taste)
{
    const Serienvorschau::Gruppe* g = Serienvorschau::gruppe(taste);
    if (!g)
        return;
    m_gruppe = taste;
    m_gruppeAb = g->von;
    m_gruppen->button(int(taste.unicode()))->setChecked(true);
    FillFeldListe();
}

void TtxTvDlg::FillFeldListe()
{
    const Serienvorschau::Gruppe* g = Serienvorschau::gruppe(m_gruppe);
    m_feldliste->clear();
    if (!g)
        return;
    for (int p = g->von; p <= g->bis; ++p)
        m_feldliste->addItem(m_form->slFelderName.value(p));
}

void TtxTvDlg::feldWaehlen(int index)
{
    if (index < 0)
        return;
    m_feldliste->setCurrentRow(index);
    m_info->setText(m_form->slFelderInfo.value(m_gruppeAb + index));
    m_tx->setFocus();
}

bool TtxTvDlg::imFeld() const
{
    return TxDokument::feldInnen(m_tx->dokument().teil(m_tx->aktiverTeil()), m_tx->SelStart()) != 0;
}

void TtxTvDlg::einfuegen(int nummer, const QString& text)
{
    // A table in fixed columns lines up only in a fixed-pitch font; what is
    // typed after it keeps the text's own font.
    const QString schrift = m_tx->FontName();
    const bool fest = Serienfelder::festeBreite(nummer);
    if (fest)
        m_tx->setFontName(QStringLiteral("DejaVu Sans Mono"));
    m_tx->FieldInsert(text, nummer);
    if (fest)
        m_tx->setFontName(schrift);
    // The field stays whole: nothing is typed into it.
    const int id = TxDokument::feldAn(m_tx->dokument().teil(m_tx->aktiverTeil()), m_tx->SelStart() - 1);
    if (id)
        m_tx->setFieldChangeable(id, false);
}

void TtxTvDlg::feldEinfuegen(int index)
{
    m_tx->setFocus();
    if (index < 0)
        return;
    if (imFeld()) {
        MsgDlg(kImFeld + QStringLiteral("Links/rechts)."), MsgKind::Information);
        return;
    }
    if (m_kopfAktiv && m_gruppe != u'H') {
        MsgDlg(QStringLiteral("In Kopf/Fusszeilen können nur Haus- und Verwalter-Seriendruckfelder eingefügt werden. Bitte \"H\" klicken."),
               MsgKind::Information);
        return;
    }
    const int p = m_gruppeAb + index;
    const int nummer = m_form->slFelderSerienFeldNr.value(p).toInt();
    const QString text = m_werte || m_kopfAktiv ? Serienvorschau::kopfFeldText(*m_form, nummer) : m_form->slFelderName.value(p);
    // No blank of its own after the field: the user types what follows it
    // ("Frau «B-Name1»," never becomes "Frau Berger ,").
    einfuegen(nummer, text);
    m_tx->setFocus();
}

void TtxTvDlg::trennerTippen(QChar trenner)
{
    if (trenner == u'\r')
        m_tx->tippen(QStringLiteral("\n"));
    else if (trenner == u'\n')
        m_tx->tippen(QString(QChar::LineSeparator));
    else
        m_tx->tippen(QString(trenner));
}

void TtxTvDlg::adressblockEinfuegen()
{
    if (m_kopfAktiv) {
        MsgDlg(QStringLiteral("In Kopf/Fusszeilen kann kein Adressblock eingefügt werden."), MsgKind::Information);
        return;
    }
    if (imFeld()) {
        MsgDlg(kImFeld + QStringLiteral("links/rechts)."), MsgKind::Information);
        return;
    }
    const QList<Serienvorschau::Adressteil> block = Serienvorschau::adressblock(m_gruppe);
    if (block.isEmpty()) {
        MsgDlg(QStringLiteral("Wählen Sie zuerst \"B\", \"E\" oder \"K\" aus, um einen Bewohner/Eigentümer/Kontakt Adressblock einfügen zu können."),
               MsgKind::Information);
        return;
    }
    if (m_werte) {
        m_werte = false;
        m_abc->setChecked(false);
        RefreshFelder();
    }
    const QTextBlock zeile = m_tx->dokument().teil(m_tx->aktiverTeil())->findBlock(m_tx->SelStart());
    if (m_tx->SelStart() != zeile.position())
        m_tx->tippen(QStringLiteral("\n"));
    for (const Serienvorschau::Adressteil& t : block) {
        einfuegen(t.nummer, Serienvorschau::feldText(*m_form, t.nummer, false));
        trennerTippen(t.trenner);
    }
    m_tx->setFocus();
}

void TtxTvDlg::navigationZeigen()
{
    const std::optional<Serienvorschau::Navigation> nav = Serienvorschau::navigation(*m_form);
    if (!nav)
        return;
    m_aktuell->setText(QString::number(nav->aktuell));
    m_ersterBtn->setEnabled(nav->erster);
    m_voherBtn->setEnabled(nav->voriger);
    m_naechsterBtn->setEnabled(nav->naechster);
    m_letzterBtn->setEnabled(nav->letzter);
}

void TtxTvDlg::RefreshFelder()
{
    if (m_form->rowCount() == 0)
        return;
    navigationZeigen();
    FeldIntern i(m_intern);
    for (const TxDokument::Feld& f : m_tx->Fields())
        if (f.typ == 0)
            m_tx->setFieldText(f.id, Serienvorschau::feldText(*m_form, f.daten, m_werte));
}

void TtxTvDlg::FillFieldValues()
{
    FeldIntern i(m_intern);
    for (const TxDokument::Feld& f : m_tx->Fields())
        if (f.typ == 0)
            m_tx->setFieldText(f.id, Serienvorschau::kopfFeldText(*m_form, f.daten));
}

void TtxTvDlg::kopfFussFuellen()
{
    const int bits = m_tx->HeaderFooter();
    if (!bits)
        return;
    for (TxTeil t : {TxTeil::Fusszeile, TxTeil::Kopfzeile, TxTeil::ErsteKopfzeile})
        if (bits & int(t)) {
            m_tx->HeaderFooterActivate(t);
            FillFieldValues();
        }
    m_tx->HeaderFooterActivate(TxTeil::Haupttext);
}

void TtxTvDlg::werteUmschalten()
{
    if (m_kopfAktiv) {
        m_abc->setChecked(m_werte);
        return;
    }
    m_werte = !m_werte;
    m_abc->setChecked(m_werte);
    RefreshFelder();
}

void TtxTvDlg::navigieren(Schritt schritt)
{
    const int n = m_form->rowCount();
    if (n == 0)
        return;
    const int r = m_form->focusedRow();
    switch (schritt) {
    case Schritt::Erster:
        m_form->setFocusedRow(0);
        break;
    case Schritt::Voriger:
        m_form->setFocusedRow(std::max(0, r - 1));
        break;
    case Schritt::Naechster:
        m_form->setFocusedRow(std::min(n - 1, r + 1));
        break;
    case Schritt::Letzter:
        m_form->setFocusedRow(n - 1);
        break;
    }
    RefreshFelder();
}

QString TtxTvDlg::feldMenueText(int id) const
{
    return Serienvorschau::menueText(*m_form, m_tx->FieldData(id), m_werte);
}

void TtxTvDlg::feldLoeschen(int id)
{
    if (!m_tx->FieldDelete(id))
        MsgDlg(QStringLiteral("Fehler beim löschen"), MsgKind::Error);
}

}
