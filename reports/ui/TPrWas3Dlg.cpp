#include "reports/ui/TPrWas3Dlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportStore.h"
#include "core/ui/TQRDNeuDlg.h"
#include "core/ui/TReportDesigner.h"
#include "reports/Datenblattwahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace domv {

namespace W = Datenblattwahl;

namespace {

// The report a user may change; a protected one is refused with its message.
std::optional<report::ReportEntry> aenderbarerBericht(report::ReportStore& store, int nr)
{
    if (W::geschuetzt(nr)) {
        MsgDlg(W::geschuetztText(), MsgKind::Information);
        return std::nullopt;
    }
    return store.entry(nr);
}

}

TPrWas3Dlg::TPrWas3Dlg(Database& reportDb, QWidget* parent)
    : QDialog(parent)
    , m_db(reportDb)
{
    setObjectName(QStringLiteral("PrWas3Dlg"));
    setWindowTitle(QStringLiteral("Wählen Sie einen oder mehrere Berichte"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto knopf = [this, bar](const char* name, const QString& text, const char* taste) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        if (taste)
            new QShortcut(QKeySequence(QString::fromLatin1(taste)), this, [b] {
                if (b->isVisible() && b->isEnabled())
                    b->click();
            });
        return b;
    };
    m_drucken = knopf("PrintBtn", QStringLiteral("&Drucken"), "Ctrl+D");
    m_vorschau = knopf("PreviewBtn", QStringLiteral("&Vorschau"), "Ctrl+V");
    m_export = knopf("ExportBtn", QStringLiteral("&Export"), nullptr);
    m_abbruch = knopf("CancelBtn", QStringLiteral("&Abbruch"), "Ctrl+A");
    // The export formats are not offered.
    m_export->hide();
    bar->addStretch(1);
    lay->addLayout(bar);
    auto* g = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        m_haken[size_t(i)] = new QCheckBox(this);
        m_haken[size_t(i)]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        m_auswahl[size_t(i)] = new QComboBox(this);
        m_auswahl[size_t(i)]->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        m_auswahl[size_t(i)]->setMinimumWidth(260);
        m_bericht[size_t(i)] = new QPushButton(QStringLiteral("&Bericht"), this);
        m_bericht[size_t(i)]->setObjectName(QStringLiteral("BerichtBtn%1").arg(i + 1));
        g->addWidget(m_haken[size_t(i)], i, 0);
        g->addWidget(m_auswahl[size_t(i)], i, 1);
        g->addWidget(m_bericht[size_t(i)], i, 2);
        auto* menu = new QMenu(m_bericht[size_t(i)]);
        menu->setObjectName(QStringLiteral("PopupMenu%1").arg(i + 1));
        menu->addAction(QStringLiteral("&Neu"), this, [this, i] { Neu(i); });
        menu->addAction(QStringLiteral("&Bearbeiten"), this, [this, i] { Bearbeiten(i); });
        menu->addAction(QStringLiteral("&Umbenennen"), this, [this, i] { Umbenennen(i); });
        menu->addAction(QStringLiteral("&Löschen"), this, [this, i] { Loeschen(i); });
        connect(m_bericht[size_t(i)], &QPushButton::clicked, this, [this, i, menu] {
            // The menu opens at the button's top left corner.
            menu->popup(m_bericht[size_t(i)]->mapToGlobal(QPoint(0, 0)));
        });
    }
    lay->addLayout(g);
    lay->addStretch(1);
    setFixedSize(480, 220);
    connect(m_drucken, &QPushButton::clicked, this, [this] { Bestaetigen(mrYes); });
    connect(m_vorschau, &QPushButton::clicked, this, [this] { Bestaetigen(mrOk); });
    connect(m_abbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    TVars::ApplyVistaLook(this);
}

void TPrWas3Dlg::vorbereiten(const QString& praefix, int art, int verwaltungsart)
{
    m_praefix = praefix;
    m_art = art;
    const std::array<bool, 4> sichtbar = W::zeilen(art, verwaltungsart);
    for (int i = 0; i < 4; ++i) {
        const bool s = sichtbar[size_t(i)];
        m_haken[size_t(i)]->setText(W::zeilenText(art, i));
        for (QWidget* w : std::initializer_list<QWidget*>{m_haken[size_t(i)], m_auswahl[size_t(i)], m_bericht[size_t(i)]})
            w->setVisible(s);
        if (!s)
            m_haken[size_t(i)]->setChecked(false);
    }
    laden();
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = m_auswahl[size_t(i)];
        const int index = TVars::LoadReportIndex(W::typ(praefix, i));
        c->setCurrentIndex(c->count() ? std::clamp(index, 0, c->count() - 1) : -1);
    }
}

int TPrWas3Dlg::Ausfuehren(const QString& praefix, int art, int verwaltungsart)
{
    vorbereiten(praefix, art, verwaltungsart);
    Ergebnis = exec();
    indexeSpeichern();
    return Ergebnis;
}

void TPrWas3Dlg::indexeSpeichern()
{
    for (int i = 0; i < 4; ++i)
        if (m_auswahl[size_t(i)]->count())
            TVars::SaveReportIndex(W::typ(m_praefix, i), std::max(0, m_auswahl[size_t(i)]->currentIndex()));
}

void TPrWas3Dlg::laden()
{
    report::ReportStore store(m_db);
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = m_auswahl[size_t(i)];
        const QSignalBlocker b(c);
        c->clear();
        m_nummern[size_t(i)].clear();
        if (m_praefix.isEmpty())
            continue;
        for (const report::ReportEntry& e : store.list(W::typ(m_praefix, i))) {
            c->addItem(e.name);
            m_nummern[size_t(i)].push_back(e.nr);
        }
    }
}

int TPrWas3Dlg::nummer(int zeile, int index) const
{
    const std::vector<int>& n = m_nummern[size_t(zeile)];
    return index >= 0 && size_t(index) < n.size() ? n[size_t(index)] : -1;
}

int TPrWas3Dlg::bezugsNummer() const
{
    std::array<bool, 4> an{};
    for (int i = 0; i < 4; ++i)
        an[size_t(i)] = !m_haken[size_t(i)]->isHidden() && m_haken[size_t(i)]->isChecked();
    const int z = W::bezugsZeile(an);
    return z < 0 ? -1 : nummer(z, m_auswahl[size_t(z)]->currentIndex());
}

void TPrWas3Dlg::Bestaetigen(int ergebnis)
{
    bool eine = false;
    for (int i = 0; i < 4; ++i) {
        const bool an = !m_haken[size_t(i)]->isHidden() && m_haken[size_t(i)]->isChecked();
        const int nr = an ? nummer(i, m_auswahl[size_t(i)]->currentIndex()) : -1;
        Nummern[size_t(i)] = nr > 0 ? QString::number(nr) : QString();
        eine = eine || nr > 0;
    }
    if (!eine) {
        MsgDlg(QStringLiteral("Bitte einen Bericht auswählen."), MsgKind::Information);
        return;
    }
    done(ergebnis);
}

void TPrWas3Dlg::Neu(int zeile)
{
    const int nr = bezugsNummer();
    report::ReportStore store(m_db);
    const std::optional<report::ReportEntry> e = nr > 0 ? store.entry(nr) : std::nullopt;
    if (!e) {
        MsgDlg(QStringLiteral("Die Berichtedatenbank ist beschädigt."), MsgKind::Warning);
        return;
    }
    std::optional<QString> name;
    if (neuerName) {
        name = neuerName(nr);
    } else {
        TQRDNeuDlg dlg(store.list(e->typ), this);
        if (dlg.Execute(nr))
            name = dlg.name();
    }
    if (!name)
        return;
    store.createCopy(nr, e->typ, *name);
    m_db.commitRetaining();
    laden();
    QComboBox* c = m_auswahl[size_t(zeile)];
    c->setCurrentIndex(c->count() - 1);
    Bearbeiten(zeile);
}

void TPrWas3Dlg::Bearbeiten(int)
{
    const int nr = bezugsNummer();
    if (nr <= 0) {
        MsgDlg(QStringLiteral("Kein Bericht vorhanden bzw. ausgewählt."), MsgKind::Information);
        return;
    }
    report::ReportStore store(m_db);
    const std::optional<report::ReportEntry> e = aenderbarerBericht(store, nr);
    if (!e)
        return;
    const QString caption = e->typ + QStringLiteral("   Bericht: ") + QString::number(nr);
    const QByteArray text = store.layoutText(nr);
    std::optional<QByteArray> neu;
    if (gestalten) {
        neu = gestalten(text, caption);
    } else {
        try {
            TReportDesigner designer(report::ReportLayout::fromJson(text), this);
            designer.setWindowTitle(caption);
            if (designer.exec() == QDialog::Accepted)
                neu = designer.layoutText();
        } catch (const std::exception& ex) {
            MsgDlg(QString::fromStdString(ex.what()), MsgKind::Error);
        }
    }
    if (!neu)
        return;
    store.saveLayout(nr, *neu);
    m_db.commitRetaining();
}

void TPrWas3Dlg::Umbenennen(int zeile)
{
    const int nr = bezugsNummer();
    if (nr <= 0) {
        TaskMsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), {}, TaskOK,
                   MsgKind::Information);
        return;
    }
    report::ReportStore store(m_db);
    const std::optional<report::ReportEntry> e = aenderbarerBericht(store, nr);
    if (!e)
        return;
    std::optional<QString> name;
    if (anderesName) {
        name = anderesName(e->name);
    } else {
        bool ok = false;
        const QString n = QInputDialog::getText(this, QStringLiteral("Name des Berichts"), QStringLiteral("Neuer Name:"), QLineEdit::Normal,
                                                e->name, &ok);
        if (ok)
            name = n;
    }
    if (!name)
        return;
    if (name->trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Es wurde kein neuer Name eingegeben. Der Bericht wurde nicht umbenannt."), MsgKind::Information);
        return;
    }
    store.rename(nr, *name);
    m_db.commitRetaining();
    const int index = m_auswahl[size_t(zeile)]->currentIndex();
    laden();
    m_auswahl[size_t(zeile)]->setCurrentIndex(std::min(index, m_auswahl[size_t(zeile)]->count() - 1));
}

void TPrWas3Dlg::Loeschen(int zeile)
{
    const int nr = bezugsNummer();
    report::ReportStore store(m_db);
    const std::optional<report::ReportEntry> e = aenderbarerBericht(store, nr);
    if (!e)
        return;
    if (MsgDlg(QStringLiteral("Wollen Sie den Bericht \"") + e->name + QStringLiteral("\" wirklich löschen?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    store.remove(nr);
    m_db.commitRetaining();
    const int index = m_auswahl[size_t(zeile)]->currentIndex();
    laden();
    QComboBox* c = m_auswahl[size_t(zeile)];
    c->setCurrentIndex(c->count() ? std::clamp(index, 0, c->count() - 1) : -1);
}

}
