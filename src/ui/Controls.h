/*
 * Holds what the screen elements show as observable state shared by controllers and QML. Code
 * calls the setters, whose notify signals refresh the bindings; the screen calls the invokable
 * methods, which report the user's action through extra signals or, for Button, through stored
 * callbacks. QML cannot create these types and binds only to instances made in C++. SOLK_CONTROL
 * declares such an instance as a constant property of its controller and builds it with
 * makeControl, so the pointer stays the same while the state behind it changes.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Small state holders that controllers own and QML screens bind to.

class Panel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PanelControl)
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    // A panel starts hidden unless told otherwise, while the other controls with a shown state
    // start visible.
    explicit Panel(QObject* parent = nullptr, bool shown = false)
        : QObject(parent), m_shown(shown) {}
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    void show() { setShown(true); }
    void hide() { setShown(false); }
signals:
    void shownChanged();

private:
    bool m_shown;
};

// A piece of text with its look. The alignment is a Qt alignment value kept as int for QML, and
// the color is passed on as a string without being checked here.
class Label : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LabelControl)
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    explicit Label(QObject* parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString& text);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    QString color() const { return m_color; }
    void setColor(const QString& color);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
signals:
    void textChanged();
    void alignmentChanged();
    void colorChanged();
    void shownChanged();

private:
    QString m_text;
    // Has no default here: the constructor sets it to Qt::AlignCenter, and any further constructor
    // would have to set it too.
    int m_alignment;
    QString m_color;
    bool m_shown = true;
};

// A button that calls back into its controller through a list of actions instead of a clicked
// signal, so the controller can replace what a click does without tracking connections.
class Button : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ButtonControl)
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    using Action = std::function<void()>;
    explicit Button(QObject* parent = nullptr) : QObject(parent) {}
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void show() { setShown(true); }
    void hide() { setShown(false); }
    // Actions run in the order they were added, and one added twice runs twice. They cannot be
    // removed singly, so replacing one means clearing the list and adding the rest again.
    void addAction(Action action) { m_actions.append(std::move(action)); }
    void removeAllActions() { m_actions.clear(); }
    int actionCount() const { return static_cast<int>(m_actions.size()); }
    // Runs the actions registered at the moment of the click; an action may
    // remove or add actions without affecting this click.
    Q_INVOKABLE void click();
signals:
    void captionChanged();
    void shownChanged();
    void enabledChanged();

private:
    QString m_caption;
    bool m_shown = true;
    bool m_enabled = true;
    QList<Action> m_actions;
};

// A text input whose content changes in two ways: setText from code sends textChanged alone, while
// edit from the screen sends textChanged and then edited. A controller that reacts to typing
// should listen to edited, or its own setText calls would trigger it as well.
class InputField : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(InputFieldControl)
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool passwordMode READ passwordMode WRITE setPasswordMode NOTIFY passwordModeChanged)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(QString tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(QString placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    explicit InputField(QObject* parent = nullptr) : QObject(parent) {}
    QString text() const { return m_text; }
    // Set by code; does not count as an edit.
    void setText(const QString& text);
    bool passwordMode() const { return m_passwordMode; }
    void setPasswordMode(bool on);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    bool focused() const { return m_focused; }
    void setFocused(bool on);
    // Sends focusedChanged only if the field was not marked focused. To ask for the focus again,
    // m_focused must first have gone back to false.
    void focus() { setFocused(true); }
    QString tint() const { return m_tint; }
    void setTint(const QString& tint);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& text);
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    // User actions, called by the screen.
    Q_INVOKABLE void edit(const QString& text);
    // This and endEdit change no state; they only pass the event on as returned and editEnded.
    Q_INVOKABLE void pressReturn();
    Q_INVOKABLE void endEdit();
signals:
    void textChanged();
    void passwordModeChanged();
    void readOnlyChanged();
    void focusedChanged();
    void tintChanged();
    void placeholderChanged();
    void shownChanged();
    // Carries the text the user entered; the text property already holds it when this is sent.
    void edited(const QString& text);
    void returned();
    void editEnded();

private:
    QString m_text;
    bool m_passwordMode = false;
    bool m_readOnly = false;
    bool m_focused = false;
    QString m_tint;
    QString m_placeholder;
    bool m_shown = true;
};

// Declared ahead because Toggle keeps a pointer to its group, while the group is defined further
// down and works on toggles.
class ToggleGroup;

// An on/off switch, alone or in a group. Code uses setOn and the user toggle; both end in
// onChanged, but only the user's action also sends toggled.
class Toggle : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ToggleControl)
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(bool on READ isOn WRITE setOn NOTIFY onChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    explicit Toggle(QObject* parent = nullptr) : QObject(parent) {}
    bool isOn() const { return m_on; }
    void setOn(bool on);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    // Sets only the toggle's side of the link. Use ToggleGroup::add, which also enters the toggle
    // in the group's list; without that entry the group would never switch it off.
    void setGroup(ToggleGroup* group) { m_group = group; }
    // User action: flips the toggle (a grouped toggle only switches on).
    Q_INVOKABLE void toggle();
signals:
    // The notify signal of the property "on", sent for changes by code, by the user and by the
    // group.
    void onChanged();
    void captionChanged();
    void shownChanged();
    // Sent after onChanged, with the state reached by the user's action.
    void toggled(bool on);

private:
    bool m_on = false;
    QString m_caption;
    bool m_shown = true;
    // Null for a toggle that stands alone. The group is not owned and must live as long as the
    // toggle can still be switched.
    ToggleGroup* m_group = nullptr;
};

// At most one toggle of a group is on.
class ToggleGroup : public QObject {
    Q_OBJECT
public:
    explicit ToggleGroup(QObject* parent = nullptr) : QObject(parent) {}
    void add(Toggle* toggle);
    // Called by Toggle::setOn. It switches the other toggles off and leaves the given one as it
    // is.
    void switchedOn(Toggle* toggle);
    Toggle* active() const;

private:
    // Pointers to toggles owned elsewhere; each must stay alive for as long as the group is used.
    QList<Toggle*> m_toggles;
};

// A list of options with at most one selected. The index runs from -1, for no selection, to the
// number of options less one. As with InputField, a change by code sends indexChanged, and only a
// new choice by the user adds chosen.
class Dropdown : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DropdownControl)
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(QStringList texts READ texts NOTIFY optionsChanged)
    Q_PROPERTY(QStringList pictures READ pictures NOTIFY optionsChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    // Both parts of an option share one position: the screen finds the picture for texts()[i] at
    // pictures()[i], so neither list may be filtered or sorted alone.
    struct Option {
        QString text;
        QString picture;
    };
    explicit Dropdown(QObject* parent = nullptr) : QObject(parent) {}
    void setOptions(const QList<Option>& options);
    // Drops the selection too: against an empty list an index of 0 or more no longer fits and
    // becomes -1.
    void clearOptions() { setOptions({}); }
    QList<Option> options() const { return m_options; }
    QStringList texts() const;
    QStringList pictures() const;
    int index() const { return m_index; }
    // Set by code; does not count as a choice of the user.
    void setIndex(int index);
    QString currentText() const;
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    // User action.
    Q_INVOKABLE void choose(int index);
signals:
    void optionsChanged();
    void indexChanged();
    void shownChanged();
    // Sent after indexChanged, so index and currentText already describe the new choice.
    void chosen(int index);

private:
    QList<Option> m_options;
    int m_index = -1;
    bool m_shown = true;
};

// Holds only the address of a picture; loading it is left to the QML side. The three ways to set
// it all end in setSource, so an unchanged address sends no signal and gives the screen no cause
// to load again.
class Picture : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PictureControl)
    QML_UNCREATABLE("owned by a controller")
    // An image source the screen can show directly ("qrc:/Images/..." or "image://cache/...").
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    explicit Picture(QObject* parent = nullptr) : QObject(parent) {}
    QString source() const { return m_source; }
    void setSource(const QString& source);
    // A packaged picture by name, e.g. "Images/NoImage".
    void showResource(const QString& name);
    // A picture of the device cache, e.g. kind "stock/", name "10001-A0001.JPG"; when the
    // company of cached pictures is not empty the address ends in "?company=" and that company.
    void showCached(const QString& kind, const QString& name);
    // Names the company whose cached pictures are shown (empty: the one the addresses never
    // name); the picture store sets it.
    static void setCompanyOfCachedPictures(std::function<QString()> company);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
signals:
    void sourceChanged();
    void shownChanged();

private:
    QString m_source;
    bool m_shown = true;
};

// Text with an alignment, like Label but without a color or a shown state; a controller that wants
// it gone has to hide what surrounds it.
class ScrollText : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollTextControl)
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
public:
    explicit ScrollText(QObject* parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString& text);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
signals:
    void textChanged();
    void alignmentChanged();

private:
    QString m_text;
    // Set to Qt::AlignCenter by the constructor, as in Label.
    int m_alignment;
};

// Creates a control as a QObject child of its owner, which deletes it, so controllers must not
// delete it themselves. T needs a constructor that takes just the parent. Through SOLK_CONTROL
// this runs as a member initializer, after the owner's QObject base is built, and the member's
// name becomes the object name. The macro also leaves the class in public access for whatever is
// declared next.
template <typename T> T* makeControl(QObject* owner, const char* name) {
    auto* control = new T(owner);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Declares a control that a controller owns and its screen binds to by the same name.
#define SOLK_CONTROL(Type, name)                                                                   \
    Q_PROPERTY(Type* name MEMBER name CONSTANT)                                                    \
public:                                                                                            \
    Type* name = makeControl<Type>(this, #name);
