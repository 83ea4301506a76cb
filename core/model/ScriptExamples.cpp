#include "core/model/ScriptExamples.h"

#include "platform/text/Localized.h"

namespace {

constexpr char removeTracking[] = R"js(const names = ["fbclid", "gclid", "mc_cid", "mc_eid", "yclid", "mkt_tok"];
const prefixes = ["utm_", "uta_", "_hsenc", "_hsmi"];

const link = ctx.url;
const tracking = link.searchParams.keys().filter((key) => {
  const name = key.toLowerCase();
  return names.includes(name) || prefixes.some((prefix) => name.startsWith(prefix));
});
tracking.forEach((key) => link.searchParams.delete(key));

// Leave no lone "?" behind.
if (tracking.length > 0 && link.search === "") {
  link.search = null;
}
)js";

constexpr char composeInWebmail[] = R"js(if (url.protocol === "mailto") {
  const to = decodeURIComponent(url.pathname);
  const subject = url.searchParams.get("subject");
  const body = url.searchParams.get("body");

  url.href = "%@";
  url.searchParams.append("to", encodeURIComponent(to));
  if (subject) url.searchParams.append("%@", subject);
  if (body) url.searchParams.append("body", body);
}
)js";

} // namespace

QList<ScriptExample> ScriptExamples::webCleanUp() {
    //: Item in the Examples menu of the URL clean-up script editor; inserts a sample script.
    return {{localized("Remove tracking Query Parameters"), removeTracking}};
}

QList<ScriptExample> ScriptExamples::mailRewrites() {
    return {
        //: Item in the Examples menu of the URL rewrite script editor; inserts a sample script.
        {localized("Compose in Gmail"), formatted(composeInWebmail, {"https://mail.google.com/mail/?view=cm", "su"})},
        //: Item in the Examples menu of the URL rewrite script editor; inserts a sample script.
        {localized("Compose in Outlook"),
         formatted(composeInWebmail, {"https://outlook.live.com/mail/0/deeplink/compose", "subject"})},
    };
}
