/*
 * Collects interface texts that need translating: CreateText checks the form's fields and keeps
 * one row for each pair of language code and text.
 */
#include "server/services/LocalizationServices.h"

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

// Accepts up to 8 ASCII letters: "de" passes, "pt-BR" fails on its hyphen. The loop would let an
// empty string through, so the caller has to rule that out, as CreateText does with
// RequireNonEmpty.
bool IsLanguageCode(const std::string& code) {
    if (code.size() > 8) {
        return false;
    }
    for (const char c : code) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

ServiceReply CreateText(ServiceContext& c) {
    // A text to translate is a line of the interface, not a document.
    const std::string& code = c.form.RequireNonEmpty("code", 16);
    const std::string& text = c.form.RequireNonEmpty("originaltext", 1024);
    const std::string& appid = c.form.Require("appid", 128);
    if (!IsLanguageCode(code)) {
        throw ServiceRefusal("field \"code\" is not a language code");
    }
    // A translation line is "id;key;text" on one line, so such a key could never be translated.
    if (text.find_first_of(";\r\n") != std::string::npos) {
        throw ServiceRefusal("field \"originaltext\" holds \";\" or a line break");
    }
    // Reporting a text again for the same language changes nothing: the row keeps the appid and
    // time of the first report, and the client gets true all the same. The same text under another
    // language code is a row of its own.
    c.db.Prepare(
            "INSERT INTO translation_requests (code, originaltext, appid, requested)"
            " VALUES (?, ?, ?, ?) ON CONFLICT (code, originaltext) DO NOTHING")
        .BindAll(code, text, appid, ServerClock::Format(c.nowTicks))
        .Run();
    return ServiceReply::Bool(true);
}

}  // namespace

void LocalizationServices::Register(ServiceRegistry& registry) {
    registry.AddSchema({"localization",
                        {Migration{{"CREATE TABLE translation_requests ("
                                    " code TEXT NOT NULL,"
                                    " originaltext TEXT NOT NULL,"
                                    " appid TEXT NOT NULL,"
                                    " requested TEXT NOT NULL,"
                                    " PRIMARY KEY (code, originaltext)) STRICT"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "localizationCreateText", &CreateText);
}

}  // namespace golfserver
