// The promotion backend on this machine: Parse Server over a PostgreSQL database, on 127.0.0.1 only. scripts/promotions
// starts it. Its settings come from the environment, so that no key is ever on a command line:
//
//   PROMOTIONS_PORT          where to listen; 0 takes any free port
//   PROMOTIONS_DATABASE      the database, as postgres://USER@HOST:PORT/NAME
//   PROMOTIONS_APP_ID        the application id that every request names
//   PROMOTIONS_CLIENT_KEY    when set, every request must carry it too
//   BREAKAWAY_CLOUD_MASTER_KEY   the key for writing
//
// Uploaded files are kept in files/ under the folder it runs in. Each request is written to the standard output as it
// ends, and once it listens it says `listening on http://127.0.0.1:PORT`.
'use strict';

const express = require('express');
const { ParseServer } = require('parse-server');
const FSFilesAdapter = require('@parse/fs-files-adapter');
const tables = require('./schema.json');

const kHost = '127.0.0.1';
const kMount = '/parse';

function required(name) {
    const value = process.env[name];
    if (!value) throw new Error(`${name} is not set`);
    return value;
}

// Anyone may read the promotion tables; only the master key writes them or adds fields.
const kReadOnly = {
    find: { '*': true }, get: { '*': true }, count: { '*': true },
    create: {}, update: {}, delete: {}, addField: {}, protectedFields: {},
};

function definition(className, fields) {
    const typed = Object.fromEntries(Object.entries(fields).map(([name, type]) => [name, { type }]));
    return { className, fields: typed, classLevelPermissions: kReadOnly };
}

function definitions() {
    return [
        ...tables.promotions.map((name) => definition(name, tables.promotionFields)),
        ...tables.titles.map((name) => definition(name, tables.titleFields)),
        ...tables.others.map((name) => definition(name, {})),
    ];
}

function logRequests(request, response, next) {
    const started = Date.now();
    response.on('finish', () => {
        const address = decodeURIComponent(request.originalUrl);
        console.log(`${request.method} ${address} ${response.statusCode} ${Date.now() - started} ms`);
    });
    next();
}

async function main() {
    const app = express();
    const listener = await new Promise((resolve, reject) => {
        const started = app.listen(Number(process.env.PROMOTIONS_PORT || 0), kHost, () => resolve(started));
        started.on('error', reject);
    });
    const serverURL = `http://${kHost}:${listener.address().port}${kMount}`;
    const server = new ParseServer({
        databaseURI: required('PROMOTIONS_DATABASE'),
        appId: required('PROMOTIONS_APP_ID'),
        clientKey: process.env.PROMOTIONS_CLIENT_KEY || undefined,
        masterKey: required('BREAKAWAY_CLOUD_MASTER_KEY'),
        serverURL,
        filesAdapter: new FSFilesAdapter(),
        // Files are read by their address, which anyone may have; they are uploaded with the master key only.
        fileUpload: { enableForPublic: false, enableForAnonymousUser: false, enableForAuthenticatedUser: false },
        allowClientClassCreation: false,
        enableAnonymousUsers: false,
        schema: { definitions: definitions(), strict: false },
        encodeParseObjectInCloudFunction: true,
        enableInsecureAuthAdapters: false,
        silent: true,
    });
    await server.start();
    app.use(kMount, logRequests, server.app);
    console.log(`listening on ${serverURL.slice(0, -kMount.length)}`);
}

main().catch((error) => {
    console.error(`promotions: ${error.stack || error}`);
    process.exit(1);
});
