// Writes the sample promotions into a fresh backend: uploads the pictures of sample/pictures/ and saves the rows of
// sample/tables.json, where a file value names one of those pictures. Takes PROMOTIONS_ADDRESS (the mount, such as
// http://127.0.0.1:1337/parse), PROMOTIONS_APP_ID and BREAKAWAY_CLOUD_MASTER_KEY from the environment.
'use strict';

const fs = require('node:fs/promises');
const path = require('node:path');

const address = process.env.PROMOTIONS_ADDRESS;
const headers = {
    'X-Parse-Application-Id': process.env.PROMOTIONS_APP_ID,
    'X-Parse-Master-Key': process.env.BREAKAWAY_CLOUD_MASTER_KEY,
};
const sample = path.join(__dirname, 'sample');

async function send(method, route, body, contentType = 'application/json') {
    const response = await fetch(address + route, { method, body, headers: { ...headers, 'Content-Type': contentType } });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${route}: ${answer.error || response.status}`);
    return answer;
}

async function main() {
    const uploaded = new Map();
    const upload = async (name) => {
        if (!uploaded.has(name)) {
            const bytes = await fs.readFile(path.join(sample, 'pictures', name));
            uploaded.set(name, (await send('POST', `/files/${name}`, bytes, 'image/png')).name);
        }
        return { __type: 'File', name: uploaded.get(name) };
    };
    const tables = JSON.parse(await fs.readFile(path.join(sample, 'tables.json'), 'utf8'));
    for (const [table, rows] of Object.entries(tables)) {
        for (const row of rows) {
            for (const [field, value] of Object.entries(row)) {
                if (value && value.__type === 'File') row[field] = await upload(value.name);
            }
            await send('POST', `/classes/${table}`, JSON.stringify(row));
        }
    }
    console.log(`seeded ${Object.keys(tables).join(', ')} with ${uploaded.size} pictures`);
}

main().catch((error) => {
    console.error(`promotions: ${error.message}`);
    process.exit(1);
});
