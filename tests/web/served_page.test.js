// The built page as a server sends it: its sizes within their bounds, each file
// beside its gzip and Brotli forms, and scripts/web_server.py (behind
// VESK_WEB_URL) answering each Accept-Encoding with the form it allows, with
// the right headers, and nothing outside the page's folder.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { test } = require('node:test');
const { servedDir } = require('./page_driver');

const url = new URL(process.env.VESK_WEB_URL);
// What a plain server sends, and what one sending the precompressed forms does.
const kRawBound = 2.5e6;
const kTransferBound = 1e6;
const kForms = [
  // coding, suffix, unpack
  ['br', '.br', zlib.brotliDecompressSync],
  ['gzip', '.gz', zlib.gunzipSync],
];
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

const pageFiles = () => fs.readdirSync(servedDir).filter((name) => !/\.(gz|br)$/.test(name));
const sizeOf = (name) => fs.statSync(path.join(servedDir, name)).size;
const sum = (values) => values.reduce((a, b) => a + b, 0);

// The answer to GET `target` (sent as it stands, undecoded) with the headers given.
function get(target, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = http.get({ host: url.hostname, port: url.port, path: target, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
  });
}

test('the page is within its sizes, raw and in each compressed form, and each form unpacks to its file', () => {
  const files = pageFiles();
  assert.ok(files.includes('vesk.wasm') && files.includes('vesk.data'), files.join(' '));
  for (const [coding, suffix, unpack] of kForms) {
    for (const name of files) {
      const packed = fs.readFileSync(path.join(servedDir, name + suffix));
      assert.ok(unpack(packed).equals(fs.readFileSync(path.join(servedDir, name))), `${name}${suffix} is ${name}`);
    }
    const sent = sum(files.map((name) => sizeOf(name + suffix)));
    assert.ok(sent <= kTransferBound, `${coding}: ${sent} bytes`);
  }
  const raw = sum(files.map(sizeOf));
  assert.ok(raw <= kRawBound, `raw: ${raw} bytes`);
});

test('the server sends the form each Accept-Encoding allows, with its type, coding and Vary', async () => {
  const cases = [
    // Accept-Encoding, coding sent (none: the file as it is)
    ['br', 'br'],
    ['gzip', 'gzip'],
    ['', null],
    ['identity', null],
    ['gzip, deflate, br', 'br'],
    ['br;q=0, gzip', 'gzip'],
    ['BR;q=0.5', 'br'],
    ['gzip;q=0', null],
    ['deflate', null],
  ];
  for (const name of pageFiles()) {
    for (const [accepted, coding] of cases) {
      const answer = await get(`/${name}`, { 'Accept-Encoding': accepted });
      const what = `${name} for "${accepted}"`;
      assert.strictEqual(answer.status, 200, what);
      const suffix = coding ? kForms.find(([c]) => c === coding)[1] : '';
      assert.ok(answer.body.equals(fs.readFileSync(path.join(servedDir, name + suffix))), `${what}: the body is ${name}${suffix}`);
      assert.strictEqual(answer.headers['content-encoding'], coding ?? undefined, what);
      assert.strictEqual(answer.headers['content-type'], kTypes[path.extname(name)], what);
      assert.strictEqual(answer.headers.vary, 'Accept-Encoding', what);
      assert.strictEqual(Number(answer.headers['content-length']), answer.body.length, what);
    }
  }
});

test('the server answers only for the page\'s own files', async () => {
  // build/issue/vesk.dat lies beside the page's folder: a way out would reach it.
  const cases = [
    // request, status
    ['/', 200],
    ['/index.html?issue=issues/x006/vesk.dat', 200],
    ['/../issue/vesk.dat', 404],
    ['/%2e%2e/issue/vesk.dat', 404],
    ['/%2E%2E%2Fissue%2Fvesk.dat', 404],
    ['/..%2fissue/vesk.dat', 404],
    ['/vesk.wasm/../../issue/vesk.dat', 404],
    ['//etc/passwd', 404],
    ['/%00', 404],
    ['/missing.js', 404],
  ];
  assert.ok(fs.existsSync(path.join(servedDir, '../issue/vesk.dat')));
  for (const [target, status] of cases) {
    const answer = await get(target, { 'Accept-Encoding': 'br' });
    assert.strictEqual(answer.status, status, target);
    if (status === 200) assert.ok(answer.body.equals(fs.readFileSync(path.join(servedDir, 'index.html.br'))), target);
  }
});
