/*
 * Asks for a caption in one line edit and gives the text back through name or Ergebnis. The caller
 * sets limit and text, runs the dialog and reads the result after accept; the buttons store
 * nothing themselves.
 */
#include "masterdata/ui/TFreiEinDlg.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TFreiEinDlg::TFreiEinDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FreiEinDlg"));
    setWindowTitle(QStringLiteral("Name des Feldes ändern"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    m_name = Fensterteile::edit(this, QStringLiteral("NameEdit"), 18);
    m_name->setMinimumWidth(200);
    m_name->installEventFilter(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(Fensterteile::label(this, QStringLiteral("Name:"), m_name));
    zeile->addWidget(m_name, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(zeile);
    // The window follows the size hint of the layout and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    TVars::ApplyVistaLook(this);
}

void TFreiEinDlg::setName(const QString& name)
{
    m_name->setText(name);
}

QString TFreiEinDlg::name() const
{
    return m_name->text();
}

void TFreiEinDlg::setLaenge(int zeichen)
{
    // QLineEdit cuts text that is over the limit, so a larger limit must be set before setName: 25
    // characters under the initial 18 are cut to 18 for good.
    m_name->setMaxLength(zeichen);
}

QString TFreiEinDlg::Ergebnis() const
{
    return m_name->text().isEmpty() ? QStringLiteral("     ") : m_name->text();
}

void TFreiEinDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_name->setFocus();
}

bool TFreiEinDlg::eventFilter(QObject* o, QEvent* e)
{
    // When EnterToTab returns true the key press stops here and reaches neither the line edit nor
    // a default button.
    if (o == m_name && e->type() == QEvent::KeyPress && TVars::EnterToTab(m_name, static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

}
