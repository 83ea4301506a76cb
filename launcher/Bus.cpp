#include "launcher/Bus.h"

#include "platform/bus/BusNames.h"

#include <algorithm>

namespace {

/// Generous: an action may run a script, and the machine may be busy.
constexpr int replyTimeLimit = 120'000;

using Message = std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)>;

/// Calls a libdbus function whose last parameter takes the error.
template <typename Function, typename... Arguments>
auto checked(Function function, Arguments... arguments) {
    DBusError error = DBUS_ERROR_INIT;
    const auto result = function(arguments..., &error);
    if (!dbus_error_is_set(&error))
        return result;
    const BusError failure(error.name, error.message);
    dbus_error_free(&error);
    throw failure;
}

void appendString(DBusMessageIter *target, const char *text) {
    dbus_message_iter_append_basic(target, DBUS_TYPE_STRING, &text);
}

template <typename Filler>
void appendContainer(DBusMessageIter *target, int type, const char *signature, Filler fill) {
    DBusMessageIter container;
    dbus_message_iter_open_container(target, type, signature, &container);
    fill(&container);
    dbus_message_iter_close_container(target, &container);
}

void appendPlatformData(DBusMessageIter *dictionary) {
    for (const auto &pair : {std::pair{"XDG_ACTIVATION_TOKEN", BusNames::activationTokenKey},
                             std::pair{"DESKTOP_STARTUP_ID", BusNames::startupIDKey}}) {
        const char *value = std::getenv(pair.first);
        if (!value || !*value || !dbus_validate_utf8(value, nullptr))
            continue;
        appendContainer(dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, [&](DBusMessageIter *entry) {
            appendString(entry, pair.second);
            appendContainer(entry, DBUS_TYPE_VARIANT, "s", [&](DBusMessageIter *slot) { appendString(slot, value); });
        });
    }
}

Message messageFor(const Request &request) {
    Message message(dbus_message_new_method_call(BusNames::service, BusNames::objectPath, request.interface,
                                                 request.method.c_str()),
                    dbus_message_unref);
    dbus_message_set_auto_start(message.get(), false);

    const auto appendArguments = [&](DBusMessageIter *target) {
        for (const std::string &argument : request.arguments)
            appendString(target, argument.c_str());
    };
    DBusMessageIter body;
    dbus_message_iter_init_append(message.get(), &body);
    if (request.isList)
        appendContainer(&body, DBUS_TYPE_ARRAY, "s", appendArguments);
    else
        appendArguments(&body);
    if (request.takesPlatformData)
        appendContainer(&body, DBUS_TYPE_ARRAY, "{sv}", appendPlatformData);
    return message;
}

/// An array gives a line for each element, a structure a field for each member. Every piece ends in `terminator`.
std::string render(DBusMessageIter *values, char terminator) {
    std::string result;
    for (int type; (type = dbus_message_iter_get_arg_type(values)); dbus_message_iter_next(values)) {
        if (type == DBUS_TYPE_STRING) {
            const char *value = nullptr;
            dbus_message_iter_get_basic(values, &value);
            std::string field = value;
            std::ranges::replace_if(
                field, [](unsigned char byte) { return byte < ' '; }, ' ');
            result += field + terminator;
        } else if (type == DBUS_TYPE_ARRAY || type == DBUS_TYPE_STRUCT) {
            DBusMessageIter members;
            dbus_message_iter_recurse(values, &members);
            result += render(&members, type == DBUS_TYPE_STRUCT ? '\t' : '\n');
            if (!result.empty())
                result.back() = terminator;
        }
    }
    return result;
}

} // namespace

Bus::Bus() {
    try {
        m_connection = checked(dbus_bus_get_private, DBUS_BUS_SESSION);
    } catch (const BusError &error) {
        throw BusError(error.name, std::string("cannot reach the session bus: ") + error.what());
    }
    dbus_connection_set_exit_on_disconnect(m_connection, false);
}

Bus::~Bus() {
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

std::string Bus::send(const Request &request) {
    const Message reply(
        checked(dbus_connection_send_with_reply_and_block, m_connection, messageFor(request).get(), replyTimeLimit),
        dbus_message_unref);
    DBusMessageIter values;
    dbus_message_iter_init(reply.get(), &values);
    return render(&values, '\n');
}

bool Bus::hasOwner(const char *name) {
    return checked(dbus_bus_name_has_owner, m_connection, name);
}

bool Bus::acquire(const char *name) {
    const int answer = checked(dbus_bus_request_name, m_connection, name, DBUS_NAME_FLAG_DO_NOT_QUEUE);
    return answer != DBUS_REQUEST_NAME_REPLY_EXISTS;
}

bool Bus::startService(const char *name) {
    return dbus_bus_start_service_by_name(m_connection, name, 0, nullptr, nullptr);
}

void Bus::watchOwner(const char *name) {
    const std::string rule = std::string("type='signal',member='NameOwnerChanged',arg0='") + name + '\'';
    dbus_bus_add_match(m_connection, rule.c_str(), nullptr);
}

void Bus::waitForNews(int milliseconds) {
    // The news may have come in while a reply was awaited.
    if (dbus_connection_get_dispatch_status(m_connection) != DBUS_DISPATCH_DATA_REMAINS)
        dbus_connection_read_write(m_connection, milliseconds);
    while (DBusMessage *message = dbus_connection_pop_message(m_connection))
        dbus_message_unref(message);
}
