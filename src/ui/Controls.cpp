/*
 * Keeps the controls' state and tells the screens when it changes. Most setters go through assign,
 * which stores a value and reports whether it differed, so setting the same value again sends no
 * signal. User actions take their own path (click, edit, toggle, choose): they check first whether
 * the action is allowed, then change the state and send a further signal or run the registered
 * actions.
 */
#include "Controls.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {
// The value is stored before the caller emits, so a listener reading the property back gets the
// new one.
template <typename T> bool assign(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void Panel::setShown(bool shown) {
    if (assign(m_shown, shown))
        emit shownChanged();
}

Label::Label(QObject* parent) : QObject(parent), m_alignment(Qt::AlignCenter) {}

void Label::setText(const QString& text) {
    if (assign(m_text, text))
        emit textChanged();
}

void Label::setAlignment(int alignment) {
    if (assign(m_alignment, alignment))
        emit alignmentChanged();
}

void Label::setColor(const QString& color) {
    if (assign(m_color, color))
        emit colorChanged();
}

void Label::setShown(bool shown) {
    if (assign(m_shown, shown))
        emit shownChanged();
}

void Button::setCaption(const QString& caption) {
    if (assign(m_caption, caption))
        emit captionChanged();
}

void Button::setShown(bool shown) {
    if (assign(m_shown, shown))
        emit shownChanged();
}

void Button::setEnabled(bool enabled) {
    if (assign(m_enabled, enabled))
        emit enabledChanged();
}

void Button::click() {
    if (!m_enabled)
        return;
    // The loop runs over a copy because an action that calls removeAllActions or addAction would
    // otherwise change the list being iterated.
    const auto actions = m_actions;
    for (const auto& action : actions)
        action();
}

void InputField::setText(const QString& text) {
    if (assign(m_text, text))
        emit textChanged();
}

void InputField::setPasswordMode(bool on) {
    if (assign(m_passwordMode, on))
        emit passwordModeChanged();
}

void InputField::setReadOnly(bool on) {
    if (assign(m_readOnly, on))
        emit readOnlyChanged();
}

void InputField::setFocused(bool on) {
    if (assign(m_focused, on))
        emit focusedChanged();
}

void InputField::setTint(const QString& tint) {
    if (assign(m_tint, tint))
        emit tintChanged();
}

void InputField::setPlaceholder(const QString& text) {
    if (assign(m_placeholder, text))
        emit placeholderChanged();
}

void InputField::setShown(bool shown) {
    if (assign(m_shown, shown))
        emit shownChanged();
}

void InputField::edit(const QString& text) {
    // Unchanged text is dropped, so a screen that echoes back what setText just gave it does not
    // trigger edited.
    if (m_readOnly || text == m_text)
        return;
    m_text = text;
    emit textChanged();
    emit edited(text);
}

void InputField::pressReturn() {
    emit returned();
}

void InputField::endEdit() {
    emit editEnded();
}

void Toggle::setOn(bool on) {
    if (!assign(m_on, on))
        return;
    // The group is told after m_on is set and before onChanged, so this toggle's listeners find
    // the others already off. Switching those off cannot come back here, since only a switch to on
    // calls the group.
    if (on && m_group)
        m_group->switchedOn(this);
    emit onChanged();
}

void Toggle::setCaption(const QString& caption) {
    if (assign(m_caption, caption))
        emit captionChanged();
}

void Toggle::setShown(bool shown) {
    if (assign(m_shown, shown))
        emit shownChanged();
}

void Toggle::toggle() {
    // The user cannot empty a group by pressing its active toggle; code still can, with
    // setOn(false).
    if (m_group && m_on)
        return;
    setOn(!m_on);
    emit toggled(m_on);
}

void ToggleGroup::add(Toggle* toggle) {
    m_toggles.append(toggle);
    toggle->setGroup(this);
}

void ToggleGroup::switchedOn(Toggle* toggle) {
    for (Toggle* other : std::as_const(m_toggles)) {
        if (other != toggle)
            other->setOn(false);
    }
}

// Returns the first toggle that is on, in the order they were added, or null when none is.
Toggle* ToggleGroup::active() const {
    for (Toggle* toggle : m_toggles) {
        if (toggle->isOn())
            return toggle;
    }
    return nullptr;
}

void Dropdown::setOptions(const QList<Option>& options) {
    m_options = options;
    emit optionsChanged();
    // An index that still fits is kept, whatever option now stands there. With index 2, a new list
    // of two options gives 2 >= 2 and the selection is cleared.
    if (m_index >= m_options.size())
        setIndex(-1);
}

QStringList Dropdown::texts() const {
    QStringList texts;
    for (const auto& option : m_options)
        texts.append(option.text);
    return texts;
}

QStringList Dropdown::pictures() const {
    QStringList pictures;
    for (const auto& option : m_options)
        pictures.append(option.picture);
    return pictures;
}

void Dropdown::setIndex(int index) {
    if (index < -1 || index >= m_options.size())
        index = -1;
    if (assign(m_index, index))
        emit indexChanged();
}

QString Dropdown::currentText() const {
    // The range check matters while optionsChanged is being sent: a listener may then still see an
    // index beyond the new, shorter list.
    return m_index >= 0 && m_index < m_options.size() ? m_options[m_index].text : QString();
}

void Dropdown::setShown(bool shown) {
    if (assign(m_shown, shown))
        emit shownChanged();
}

void Dropdown::choose(int index) {
    // Unlike setIndex, which turns a bad index into -1, a bad choice leaves the selection alone.
    if (index < 0 || index >= m_options.size())
        return;
    // Compared before setIndex overwrites m_index; choosing the current option again sends
    // nothing.
    const bool changed = index != m_index;
    setIndex(index);
    if (changed)
        emit chosen(index);
}

void Picture::setSource(const QString& source) {
    if (assign(m_source, source))
        emit sourceChanged();
}

void Picture::showResource(const QString& name) {
    setSource(u"qrc:/"_s + name);
}

namespace {
std::function<QString()>& companyOfCached() {
    // Created on first use, so it is ready however early a caller sets or reads it.
    static std::function<QString()> company;
    return company;
}
} // namespace

void Picture::setCompanyOfCachedPictures(std::function<QString()> company) {
    companyOfCached() = std::move(company);
}

void Picture::showCached(const QString& kind, const QString& name) {
    // The company in the address keeps the screens' picture memory apart per company too.
    const QString company = companyOfCached() ? companyOfCached()() : QString();
    setSource(u"image://cache/"_s + kind + QString::fromLatin1(QUrl::toPercentEncoding(name)) +
              (company.isEmpty() ? QString() : u"?company="_s + company));
}

void Picture::setShown(bool shown) {
    if (assign(m_shown, shown))
        emit shownChanged();
}

ScrollText::ScrollText(QObject* parent) : QObject(parent), m_alignment(Qt::AlignCenter) {}

void ScrollText::setText(const QString& text) {
    if (assign(m_text, text))
        emit textChanged();
}

void ScrollText::setAlignment(int alignment) {
    if (assign(m_alignment, alignment))
        emit alignmentChanged();
}
