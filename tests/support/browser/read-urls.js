// Reads a JSON array of texts and prints, for each, the parts that a browser's URL parser gives it, or null.
const texts = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const parts = texts.map((text) => {
    try {
        const url = new URL(text);
        return {
            scheme: url.protocol, username: url.username, password: url.password, hostname: url.hostname,
            port: url.port, path: url.pathname, query: url.search, fragment: url.hash, href: url.href,
        };
    } catch {
        return null;
    }
});
process.stdout.write(JSON.stringify(parts));
