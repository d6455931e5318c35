// SPDX-License-Identifier: MIT
// The local S3-compatible storage: s3rver with signature checking, one key pair, the app's buckets.
//   VELMORA_STORAGE_SECRET=SECRET node scripts/storage-peer.js --dir DIR --port PORT --id KEY_ID --buckets a,b
// The secret comes from the environment, never the command line, which every user can read.
// Like the real storage behind a bucket policy, it serves without a signature only reads of the public
// objects (--public, comma-separated "bucket/key" patterns where "*" stands for one folder name; the
// app's three public objects unless given). Signed requests carry signature version 2, in the
// Authorization header or as a query-string signature (AWSAccessKeyId, Expires, Signature) that stops
// working once it expires. Version 4 is refused: s3rver does not check it.
// Prints "S3PEER-PORT <port>" once it listens (port 0 picks a free one). With --until-stdin-closes it
// ends when its standard input closes, so a test that dies never leaves a peer behind.
'use strict';
const path = require('path');

const args = {};
for (let i = 2; i < process.argv.length; i++) {
  const name = process.argv[i].replace(/^--/, '');
  if (name === 'until-stdin-closes') { args[name] = true; continue; }
  args[name] = process.argv[++i];
}
for (const needed of ['dir', 'id', 'buckets']) {
  if (!args[needed]) {
    process.stderr.write(`storage-peer: --${needed} is required\n`);
    process.exit(2);
  }
}
const secret = process.env.VELMORA_STORAGE_SECRET;
if (!secret) {
  process.stderr.write('storage-peer: VELMORA_STORAGE_SECRET must hold the secret key\n');
  process.exit(2);
}

const moduleDir = path.join(__dirname, '..', 'node_modules', 's3rver');
const S3rver = require(moduleDir);
const accounts = require(path.join(moduleDir, 'lib', 'models', 'account'));
// The package ships a well-known demo key pair: it must not open our storage.
accounts.DUMMY_ACCOUNT.revokeAccessKey('S3RVER');
accounts.DUMMY_ACCOUNT.createKeyPair(args.id, secret);

const server = new S3rver({
  address: args.address || '127.0.0.1',
  port: Number(args.port || 0),
  silent: true,
  directory: args.dir,
  configureBuckets: args.buckets.split(',').filter(Boolean).map(name => ({ name, configs: [] })),
  vhostBuckets: false,
});
const publicPatterns = (args.public ||
  'velmora/v1.0/pizza-shops/*/pizzeria_stripe.json,velmora/v1.0/pizza-shops/ppdp.html,' +
  'liveappversion/liveversion.json').split(',').filter(Boolean).map(pattern =>
  new RegExp('^/' + pattern.split('*').map(part => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&'))
    .join('[^/]+') + '$'));

function denied(ctx, message) {
  ctx.status = 403;
  ctx.type = 'application/xml';
  ctx.body = '<?xml version="1.0" encoding="UTF-8"?>\n<Error><Code>AccessDenied</Code>' +
    `<Message>${message}</Message></Error>`;
}

// Runs before s3rver's own middleware: Koa composes the list when the server starts listening.
server.middleware.unshift(async function accessPolicy(ctx, next) {
  const authorization = ctx.get('Authorization');
  if (authorization.startsWith('AWS4-') || 'X-Amz-Algorithm' in ctx.query) {
    return denied(ctx, 'This storage checks signature version 2 only');
  }
  if (!authorization && !('Signature' in ctx.query)) {
    let objectPath;
    try {
      objectPath = decodeURIComponent(ctx.path);
    } catch (err) {
      return denied(ctx, 'Malformed address');
    }
    const reading = ctx.method === 'GET' || ctx.method === 'HEAD';
    if (!reading || !publicPatterns.some(pattern => pattern.test(objectPath))) {
      return denied(ctx, 'Anonymous access is limited to the public objects');
    }
  }
  return next();
});

server.run().then(({ port }) => {
  process.stdout.write(`S3PEER-PORT ${port}\n`);
}, err => {
  process.stderr.write(`storage-peer: ${err}\n`);
  process.exit(2);
});
if (args['until-stdin-closes']) {
  process.stdin.on('end', () => process.exit(0));
  process.stdin.resume();
}
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
